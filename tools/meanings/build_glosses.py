#!/usr/bin/env python3
"""Builds the meaning indexes of the nine Indian languages (assets/Meanings/<Name>_Meanings.txt) from our
reviewed glossaries (tools/content/glosses/<lang>.txt) and the open dictionaries: for Hindi, Debian's
English-Hindi FreeDict read backwards (build_hindi_glosses.py). A word the glossary has takes the glossary's
lines only: ours win where a dictionary disagrees or is wrong.

A glossary line, tab-separated (a line starting with # is a comment):
    word  TAB  pos  TAB  gloss  TAB  source
  word    the word as the levels spell it, letters joined (NFC)
  pos     n v a r (noun verb adjective adverb), pron num post prep conj det intj part (pronoun numeral
          postposition preposition conjunction determiner interjection particle), or - when none fits
  gloss   short English glosses of one to four words each, "; " between senses, the commonest first; an
          inflected form says so ("plural of घर: houses")
  source  where the gloss comes from: a dictionary's name, or "review" for our own reviewed reading
A word may have one line per part of speech; its first line opens its card. The builder refuses a file with a
malformed line, a word outside the language's script or a word and part of speech given twice.
The output has the English index's format, sorted by byte order:
    word TAB pos TAB gloss [TAB pos TAB gloss]
and is the same for the same inputs. The coverage of the levels is printed.
usage: build_glosses.py [ASSET_DIR] [GLOSS_DIR] [DICTD_DIR] [WORDNET_DIR]
"""
import json
import os
import re
import sys
import unicodedata

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
# code: (asset name, first code point of the script block)
LANGUAGES = {"hi": ("Hindi", 0x0900), "kn": ("Kannada", 0x0C80), "te": ("Telugu", 0x0C00), "ta": ("Tamil", 0x0B80),
             "ml": ("Malayalam", 0x0D00), "mr": ("Marathi", 0x0900), "bn": ("Bengali", 0x0980),
             "or": ("Odia", 0x0B00), "gu": ("Gujarati", 0x0A80)}
POS = ("n", "v", "a", "r", "pron", "num", "post", "prep", "conj", "det", "intj", "part", "-")
MAX_SENSES = 4
GLOSS = re.compile(r"^[^\t;]+(; [^\t;]+)*$")


def in_script(word, base):
    """True when every letter is of the script block at `base`; with no base, lower-case English letters."""
    if base is None:
        return bool(re.match(r"^[a-z]+$", word))
    return bool(word) and all(base <= ord(c) < base + 0x80 for c in word)


def read_glossary(path, base):
    """word -> [(pos, gloss)] in the file's order; exits naming every malformed line."""
    entries, problems = {}, []
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            where = "%s:%d: " % (path, number)
            if len(parts) != 4 or not all(p.strip() for p in parts):
                problems.append(where + "want word, pos, gloss and source")
                continue
            word, pos, gloss, _ = (p.strip() for p in parts)
            word = unicodedata.normalize("NFC", word)
            if not in_script(word, base):
                problems.append(where + "%s is not written in the language's script" % word)
            elif pos not in POS:
                problems.append(where + "unknown part of speech %s" % pos)
            elif not GLOSS.match(gloss) or len(gloss.split("; ")) > MAX_SENSES:
                problems.append(where + "want one to %d glosses, \"; \" between them" % MAX_SENSES)
            elif any(p == pos for p, _ in entries.get(word, [])):
                problems.append(where + "%s %s is given twice" % (word, pos))
            else:
                entries.setdefault(word, []).append((pos, gloss))
                # A gloss is a few words; a longer one is kept but named, for the reviewers to shorten.
                long_senses = [g for g in gloss.split("; ") if len(re.sub(r"\([^)]*\)|^[^:]*: ", "", g).split()) > 4]
                if long_senses:
                    print(where + "long gloss: " + "; ".join(long_senses), file=sys.stderr)
    if problems:
        sys.exit("\n".join(problems))
    return entries


def level_words(assets, name):
    """(journey answers, daily answers, bonus words) of a language, letters joined, NFC."""
    sets = [set(), set(), set()]
    for path, keys in ((os.path.join(assets, "Data", name + "_Data.json"), ((0, "W"), (2, "B"))),
                       (os.path.join(assets, "Data", "Daily", name + "_Daily.json"), ((1, "W"), (2, "B")))):
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for level in json.load(f):
                for i, key in keys:
                    sets[i].update(unicodedata.normalize("NFC", w.replace(",", "")) for w in level.get(key, []))
    journey, daily, bonus = sets
    return journey, daily - journey, bonus - journey - daily


def hindi_freedict(dictd, wordnet, wanted, out_dir):
    """FreeDict's glosses of the wanted Hindi words, and its licence beside the asset."""
    import build_hindi_glosses as freedict
    if not os.path.exists(os.path.join(dictd, "freedict-eng-hin.index")):
        sys.exit("no English-Hindi FreeDict in %s: run tools/levelgen/setup.sh" % dictd)
    found = freedict.glosses(freedict.read_entries(dictd), freedict.english_counts(wordnet), wanted)
    freedict.write_licence(dictd, out_dir)
    return found


def share(found, words):
    return "%d of %d (%.0f%%)" % (len(words & found), len(words), 100.0 * len(words & found) / max(1, len(words)))


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    gloss_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "content", "glosses")
    dictd = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/dictd"
    wordnet = sys.argv[4] if len(sys.argv) > 4 else "/usr/share/wordnet"
    out_dir = os.path.join(assets, "Meanings")
    os.makedirs(out_dir, exist_ok=True)
    for code, (name, base) in LANGUAGES.items():
        journey, daily, bonus = level_words(assets, name)
        meanings = {}
        if code == "hi":
            meanings.update(hindi_freedict(dictd, wordnet, journey | daily | bonus, out_dir))
        meanings.update(read_glossary(os.path.join(gloss_dir, code + ".txt"), base))
        lines = [w + "".join("\t%s\t%s" % s for s in meanings[w]) for w in sorted(meanings, key=lambda w: w.encode())]
        with open(os.path.join(out_dir, name + "_Meanings.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(line + "\n" for line in lines))
        found = set(meanings)
        print("%-9s journey %s, daily %s, bonus %s" % (name, share(found, journey), share(found, daily),
                                                        share(found, bonus)))


if __name__ == "__main__":
    main()
