#!/usr/bin/env python3
"""The spell checker's own verdict on words of the Indian languages: a word counts only when aspell accepts it
whole (`aspell -a` finds it correct as one token), not because the dictionary expands some stem to it.

  verdict.py filter LANG                         words on stdin (any spacing) -> the accepted ones, one a line
  verdict.py record LANG ASSET_DIR OUT [TEXT...] writes OUT: the answers of the language's journey and daily
                                                 pool that aspell accepts whole or that a running-text word
                                                 list (the OCR lists of Odia and Tamil) holds

Malayalam words are shown to aspell in its own spelling of the chillus (consonant, virama, ZWJ): it reads the
atomic chillu letters as word breaks and would otherwise judge only the word without its last letter.
The record lets the content checks hold the answers to the dictionary without aspell (tools/content/verdicts/).
"""
import json
import os
import subprocess
import sys
import unicodedata

NAMES = {"hi": "Hindi", "kn": "Kannada", "te": "Telugu", "ta": "Tamil", "ml": "Malayalam", "mr": "Marathi",
         "bn": "Bengali", "or": "Odia", "gu": "Gujarati"}
CHILLUS = {0x0D7A: 0x0D23, 0x0D7B: 0x0D28, 0x0D7C: 0x0D30, 0x0D7D: 0x0D32, 0x0D7E: 0x0D33, 0x0D7F: 0x0D15}


def aspell_spelling(word, lang):
    if lang != "ml":
        return word
    return "".join(chr(CHILLUS[ord(c)]) + "\u0d4d\u200d" if ord(c) in CHILLUS else c for c in word)


def accepted(words, lang):
    """The words of `words` that aspell accepts as one whole word."""
    words = list(dict.fromkeys(words))
    text = "".join("^" + aspell_spelling(w, lang) + "\n" for w in words)
    out = subprocess.run(["aspell", "-a", "-l", lang], input=text, capture_output=True, text=True, check=True).stdout
    results = out.split("\n")[1:]  # the first line names aspell's version
    verdicts, current = [], []
    for line in results:
        if line == "":
            verdicts.append(current)
            current = []
        else:
            current.append(line)
    if len(verdicts) < len(words):
        sys.exit("aspell answered %d of %d words" % (len(verdicts), len(words)))
    return {w for w, v in zip(words, verdicts) if len(v) == 1 and v[0][:1] in "*+-"}


def text_words(path, lang):
    """A running-text list as the generator reads it: joiners dropped, NFC, one Odia spelling."""
    words = set()
    with open(path, encoding="utf-8") as f:
        for raw in f.read().split():
            w = unicodedata.normalize("NFC", raw.replace("\u200c", "").replace("\u200d", ""))
            if lang == "or":
                w = w.replace("\u0b35", "\u0b2c").replace("\u0b4d\u0b2f\u0b3c", "\u0b4d\u0b2f")
            words.add(w)
    return words


def answers(assets, lang):
    found = set()
    name = NAMES[lang]
    for path in (os.path.join(assets, "Data", name + "_Data.json"),
                 os.path.join(assets, "Data", "Daily", name + "_Daily.json")):
        with open(path, encoding="utf-8") as f:
            for level in json.load(f):
                found.update(w.replace(",", "") for w in level.get("W", []))
    return found


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "filter":
        for w in sorted(accepted(sys.stdin.read().split(), sys.argv[2])):
            print(w)
    elif len(sys.argv) >= 5 and sys.argv[1] == "record":
        lang, assets, out = sys.argv[2], sys.argv[3], sys.argv[4]
        wanted = answers(assets, lang)
        texts = set()
        for path in sys.argv[5:]:
            texts |= text_words(path, lang)
        kept = accepted(wanted, lang) | (wanted & texts)
        with open(out, "w", encoding="utf-8", newline="\n") as f:
            f.write("# The answers of the %s levels that the dictionary accepts as whole words (aspell's own verdict,\n"
                    "# or the running-text word list), recorded by tools/levelgen/rebuild.sh; do not edit.\n" % NAMES[lang])
            f.write("".join(w + "\n" for w in sorted(kept)))
        print("%s: %d of %d answers are dictionary words" % (lang, len(kept), len(wanted)))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
