#!/usr/bin/env python3
"""levelgen keeps a shipped journey and daily pool in place: a level that a refused word leaves without its word of
all letters is replaced where it stands, and every other level keeps its place (a date keeps its puzzle).
usage: levelgen_keeps_shipped_levels.py LEVELGEN"""
import json
import os
import subprocess
import sys
import tempfile

LEVELGEN = sys.argv[1]
THREE = "ate eat tea rat art tar nap pan dog god owl low ten net tan ant cat act tin nit"
FIVE = ("rates stare tears aster tares eats east seat star rest rats arts tars "
        "stale steal least tales slate teal late tale seal sale last salt "
        "doers rosed dose does odes rode rods sore rose ores "
        "react crate trace cater caret race care acre cart rate tear")
failures = []


def build(work, words, stages, pool=None):
    with open(os.path.join(work, "dict.txt"), "w") as f:
        f.write("\n".join(words.split()) + "\n")
    extra = ["--pool", str(pool)] if pool else []
    subprocess.run([LEVELGEN, "words", "--lang", "en", "--dict", os.path.join(work, "dict.txt"),
                    "--answers", os.path.join(work, "dict.txt"), "--min-answer-letters", "3", "--stages", stages,
                    "--seed", "7", "--out", os.path.join(work, "out.json")] + extra,
                   check=True, capture_output=True)
    with open(os.path.join(work, "out.json")) as f:
        return json.load(f)


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def without(words, refused):
    return " ".join(w for w in words.split() if w not in refused.split())


def letters(level):
    return sorted(level["L"].split(","))


with tempfile.TemporaryDirectory() as work:
    # The journey: the level of ANT and TAN loses both answers and takes a new letter set in its place.
    shipped = build(work, THREE, "6x3:2-3")
    poor = next(i for i, l in enumerate(shipped) if letters(l) == ["A", "N", "T"])
    mended = build(work, without(THREE, "ant tan"), "6x3:2-3")
    check("the journey keeps its length", len(mended) == len(shipped))
    check("every sound level keeps its place", all(mended[i] == shipped[i] for i in range(len(shipped)) if i != poor))
    check("the poor level is replaced by one the journey did not hold",
          letters(mended[poor]) not in [letters(l) for l in shipped] and len(mended[poor]["L"].split(",")) == 3)
    check("a rebuild with nothing refused changes nothing", build(work, without(THREE, "ant tan"), "6x3:2-3") == mended)

with tempfile.TemporaryDirectory() as work:
    # The daily pool: the puzzle of STALE loses its word of all letters; with no new letter set left, the pool's
    # last puzzle takes its day and the days between keep theirs.
    shipped = build(work, FIVE, "4x5:5-8", pool=2)
    poor = next(i for i, l in enumerate(shipped) if letters(l) == ["A", "E", "L", "S", "T"])
    mended = build(work, without(FIVE, "stale steal least tales slate"), "4x5:5-8", pool=2)
    check("the fixture's poor puzzle is not the pool's last", poor < len(shipped) - 1)
    check("the pool holds every sound puzzle", len(mended) == len(shipped) - 1)
    check("the days before the poor puzzle keep theirs", mended[:poor] == shipped[:poor])
    check("the last puzzle takes the poor one's day", mended[poor] == shipped[-1])
    check("the days after it keep theirs", mended[poor + 1:] == shipped[poor + 1:-1])

sys.exit(1 if failures else 0)
