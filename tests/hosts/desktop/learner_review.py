#!/usr/bin/env python3
"""The learner's review options of the desktop program: --say writes every language's word as audible speech of a
plausible length, and --meaning prints the card of a word as one JSON line.
usage: learner_review.py LEXAVO_BINARY SCRATCH_DIR [--no-speech]"""
import json
import os
import struct
import subprocess
import sys
import wave

WORDS = [("ENGLISH", "water"), ("HINDI", "पानी"), ("KANNADA", "ನೀರು"), ("TELUGU", "నీరు"), ("TAMIL", "தண்ணீர்"),
         ("MALAYALAM", "വെള്ളം"), ("MARATHI", "पाणी"), ("BANGLA", "জল"), ("ODIA", "ପାଣି"), ("GUJARATI", "પાણી")]


def check_speech(binary, scratch, failures):
    for language, word in WORDS:
        path = os.path.join(scratch, language + ".wav")
        run = subprocess.run([binary, "--lang", language, "--say", word, "--wav", path], capture_output=True)
        if run.returncode != 0:
            failures.append("%s: --say exited %d: %s" % (language, run.returncode, run.stderr.decode()))
            continue
        with wave.open(path) as w:
            frames = w.readframes(w.getnframes())
            seconds = w.getnframes() / w.getframerate()
            if w.getnchannels() != 1 or w.getsampwidth() != 2:
                failures.append("%s: not mono 16-bit" % language)
                continue
        samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
        rms = (sum(s * s for s in samples) / max(1, len(samples))) ** 0.5
        if not 0.15 <= seconds <= 3.0:
            failures.append("%s: %.2f s of speech for one word" % (language, seconds))
        if rms < 300 or max(abs(s) for s in samples) < 3000:
            failures.append("%s: silent (rms %.0f)" % (language, rms))


def check_meanings(binary, failures):
    cases = [("ENGLISH", "ATE", None, "past tense of eat: take in solid food"),
             ("ENGLISH", "ETA", None, "noun: the 7th letter of the Greek alphabet"),
             ("HINDI", "म,न", "man", "noun: mind"), ("HINDI", "काम", "kām", "noun: work"),
             ("TAMIL", "வீடு", "vīṭu", None)]
    for language, word, reading, meaning in cases:
        run = subprocess.run([binary, "--lang", language, "--meaning", word], capture_output=True)
        lines = run.stdout.decode().splitlines()
        if run.returncode != 0 or len(lines) != 1:
            failures.append("%s %s: exit %d, %d lines" % (language, word, run.returncode, len(lines)))
            continue
        got = json.loads(lines[0])
        if sorted(got) != ["language", "meaning", "reading", "word"] or got["language"] != language:
            failures.append("%s %s: %s" % (language, word, lines[0]))
        elif got["word"] != word.replace(",", "") or got["reading"] != reading:
            failures.append("%s %s: word/reading %s" % (language, word, lines[0]))
        elif (meaning is None) != (got["meaning"] is None) or (meaning and not got["meaning"].startswith(meaning)):
            failures.append("%s %s: meaning %s" % (language, word, got["meaning"]))
    run = subprocess.run([binary, "--say", "water"], capture_output=True)
    if run.returncode != 2:
        failures.append("--say without --wav exited %d" % run.returncode)


def check_empty_values(binary, scratch, failures):
    """An empty value is no value: the program stops with the reason instead of playing on a default."""
    cases = [(["--data-dir", ""], "--data-dir"), (["--meaning", ""], "--meaning"), (["--say", "", "--wav", "x.wav"], "--say"),
             (["--say", "water", "--wav", ""], "--wav"), (["--screenshot", ""], "--screenshot")]
    for args, named in cases:
        # Should a fault slip through, one headless frame ends the game at once.
        run = subprocess.run([binary, "--headless", "--frames", "1", "--data-dir", scratch] + args, capture_output=True,
                             timeout=60)
        told = run.stderr.decode(errors="replace")
        if run.returncode != 2 or named not in told:
            failures.append("%s: exit %d, told %r" % (" ".join(map(repr, args)), run.returncode, told[-300:]))


def main():
    binary, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    failures = []
    if "--no-speech" not in sys.argv:
        check_speech(binary, scratch, failures)
    check_meanings(binary, failures)
    check_empty_values(binary, scratch, failures)
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
