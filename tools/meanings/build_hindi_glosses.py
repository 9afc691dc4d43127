#!/usr/bin/env python3
"""Reads Debian's English-Hindi FreeDict dictionary (package dict-freedict-eng-hin) backwards into Hindi glosses
for build_glosses.py, which merges them with our reviewed glossary into the game's Hindi meaning index: for every
Hindi word of the levels that some English headword translates to, the English words that translate to it
("मन" -> "mind; heart").

The glosses of one part of speech share a line of the card; the English words that the tagged texts of WordNet
(package wordnet-base, cntlist.rev) use most come first. Each word gets up to two
(pos, gloss) pairs (pos: n, v, a, r, or - when the dictionary names none); the result is the same for the same
input files.
"""
import gzip
import os
import re
import sys
import unicodedata

sys.dont_write_bytecode = True
import build_meanings  # noqa: E402

BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
ENGLISH = re.compile(r"^[a-z]{2,}$")
HINDI = re.compile(r"^[\u0900-\u097F]+$")
MAX_WORDS = 3
MAX_LINES = 2
POS_ORDER = "nvar-"


def dictd_number(text):
    value = 0
    for c in text:
        value = value * 64 + BASE64.index(c)
    return value


def pos_of(tag):
    tag = tag.strip().rstrip(".")
    if tag.startswith("Abbr") or tag.startswith("Phr") or tag in ("IDM", "VP", "Pref", "Suffix", "Comb form"):
        return None
    if tag == "N" or tag.startswith("N/") or tag == "PropN":
        return "n"
    if tag in ("V", "VT", "VI", "VTI", "AuxV", "MV", "Vneg"):
        return "v"
    return {"Adj": "a", "Adv": "r"}.get(tag, "-")


def clean_hindi(text):
    # A bracket joined to the word may belong to it ("जल{रोधी}" is no gloss of "जल"); one after a space, or one of
    # several words ("कलह{लंबे~समय~से~चलनेवाली}"), explains it.
    for joined in re.finditer(r"[^\s~]([({[])([^)}\]]*)", text):
        if "~" not in joined.group(2) and " " not in joined.group(2):
            return None
    text = re.sub(r"\{[^}]*\}|\[[^\]]*\]|\([^)]*\)", "", text).replace("~", " ")
    text = unicodedata.normalize("NFC", text.replace("\u200c", "").replace("\u200d", "")).strip()
    return text if HINDI.match(text) else None


def read_entries(dictd):
    """(english, pos, rank, hindi) for every single-word translation of a single-word headword."""
    with gzip.open(os.path.join(dictd, "freedict-eng-hin.dict.dz")) as f:
        data = f.read()
    found = []
    with open(os.path.join(dictd, "freedict-eng-hin.index"), encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or not ENGLISH.match(parts[0]):
                continue
            entry = data[dictd_number(parts[1]):dictd_number(parts[1]) + dictd_number(parts[2])].decode("utf-8")
            head = re.match(r"[^\n<]*<([^>]*)>", entry)
            pos = pos_of(head.group(1)) if head else "-"
            if pos is None:
                continue
            for sense in re.finditer(r"^(\d+)\. (.+)$", entry, flags=re.M):
                for alternative in re.split(r"[,;/]", sense.group(2)):
                    hindi = clean_hindi(alternative)
                    if hindi:
                        found.append((parts[0], pos, int(sense.group(1)), hindi))
    return found


def english_counts(wordnet):
    counts = {}
    for (lemma, _, _), count in build_meanings.read_counts(wordnet).items():
        counts[lemma] = counts.get(lemma, 0) + count
    return counts


def glosses(entries, counts, wanted):
    by_word = {}
    for english, pos, rank, hindi in entries:
        if hindi in wanted:
            best = by_word.setdefault(hindi, {}).setdefault(pos, {})
            best[english] = min(rank, best.get(english, rank))
    out = {}
    for hindi, by_pos in by_word.items():
        lines = []
        for pos, words in by_pos.items():
            ranked = sorted(words, key=lambda w: (-counts.get(w, 0), words[w], w))[:MAX_WORDS]
            lines.append((-sum(counts.get(w, 0) for w in ranked), POS_ORDER.index(pos), pos, "; ".join(ranked)))
        out[hindi] = [(pos, text) for _, _, pos, text in sorted(lines)[:MAX_LINES]]
    return out


def write_licence(dictd, out_dir):
    """Ships the dictionary's copyright file beside the asset that holds its glosses."""
    with open(os.path.join(dictd, "..", "doc", "dict-freedict-eng-hin", "copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    with open(os.path.join(out_dir, "LICENSE-FreeDict-eng-hin.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("The Hindi glosses are read backwards from the English-Hindi FreeDict dictionary (Debian's\n"
                "dict-freedict-eng-hin), under the GNU General Public License, version 2 or later:\n\n")
        f.write(copyright_text)
