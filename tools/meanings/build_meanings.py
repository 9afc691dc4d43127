#!/usr/bin/env python3
"""Compiles Debian's WordNet data (package wordnet-base) into the game's English meaning index.

The index holds every WordNet lemma of two to seven plain letters (the wheel spells no longer word) with up
to three short senses, and the irregular forms of those lemmas ("geese" -> "goose"); regular endings are
undone by the game when it looks a word up. One line per word, sorted by byte order:
    word TAB pos TAB definition [TAB pos TAB definition ...]     (pos: n, v, a or r)
    form TAB = TAB lemma
The output is the same for the same WordNet files.
usage: build_meanings.py [WORDNET_DIR] [ASSET_DIR]
"""
import os
import re
import sys

POS = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
MAX_SENSES = 3
MAX_DEFINITION = 160
WORD = re.compile(r"^[a-z]{2,7}$")


def definition(data_line):
    gloss = data_line.split(" | ", 1)[1].strip() if " | " in data_line else ""
    # The gloss is the definition followed by quoted examples; the card shows the definition.
    text = re.split(r';\s*"', gloss, maxsplit=1)[0].strip().rstrip(";").strip()
    text = re.sub(r"\s+", " ", text.replace("\t", " "))
    if len(text) > MAX_DEFINITION:
        text = text[:MAX_DEFINITION].rsplit(" ", 1)[0].rstrip(",;:") + "…"
    return text


def senses_by_word(wordnet):
    found = {}  # word -> list of (tagged count, pos order, [(pos, definition)])
    for order, (name, tag) in enumerate(POS):
        with open(os.path.join(wordnet, "data." + name), "rb") as f:
            data = f.read()
        with open(os.path.join(wordnet, "index." + name), encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue  # the licence header
                parts = line.split()
                lemma = parts[0]
                if not WORD.match(lemma):
                    continue
                synsets, pointers = int(parts[2]), int(parts[3])
                tagged = int(parts[5 + pointers])
                offsets = parts[6 + pointers:6 + pointers + synsets][:MAX_SENSES]
                defs = []
                for off in offsets:
                    end = data.index(b"\n", int(off))
                    text = definition(data[int(off):end].decode("utf-8"))
                    if text:
                        defs.append((tag, text))
                if defs:
                    found.setdefault(lemma, []).append((tagged, order, defs))
    out = {}
    for word, blocks in found.items():
        # The part of speech that the tagged texts use most comes first.
        blocks.sort(key=lambda b: (-b[0], b[1]))
        senses = [s for block in blocks for s in block[2]]
        out[word] = senses[:MAX_SENSES]
    return out


def irregular_forms(wordnet, lemmas):
    forms = {}
    for name, _ in POS:
        with open(os.path.join(wordnet, name + ".exc"), encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and WORD.match(parts[0]) and parts[0] not in lemmas:
                    base = next((p for p in parts[1:] if p in lemmas), None)
                    if base and parts[0] not in forms:
                        forms[parts[0]] = base
    return forms


def licence(copyright_file):
    """The WordNet licence paragraph of the package's copyright file, as plain text."""
    with open(copyright_file, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("License: WordNet"))
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join(body).rstrip() + "\n"


def main():
    wordnet = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet"
    assets = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    senses = senses_by_word(wordnet)
    forms = irregular_forms(wordnet, senses)
    lines = []
    for word in sorted(set(senses) | set(forms)):
        if word in senses:
            lines.append(word + "".join("\t%s\t%s" % s for s in senses[word]))
        else:
            lines.append("%s\t=\t%s" % (word, forms[word]))
    out_dir = os.path.join(assets, "Meanings")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "English_Meanings.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out_dir, "LICENSE-WordNet.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("The English meanings come from WordNet 3.0, under this licence:\n\n")
        f.write(licence(os.path.join(os.path.dirname(os.path.normpath(wordnet)), "doc", "wordnet-base", "copyright")))
    print("%d words, %d irregular forms" % (len(senses), len(forms)))


if __name__ == "__main__":
    main()
