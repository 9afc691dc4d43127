#!/usr/bin/env python3
"""Compiles Debian's WordNet data (package wordnet-base) into the game's English meaning index.

The index holds every WordNet lemma of two to seven plain letters (the wheel spells no longer word), WordNet's
irregular forms of those lemmas, and every inflected word of the English level lists, each with up to four whole
senses in the order a reader expects:
  - each sense ranked on its own by its count in the tagged texts (cntlist.rev), then WordNet's sense order, so
    a word's common noun and verb both reach the first two; an inflected form brings its base's senses in the
    base's part of speech ("ate": past tense of eat), with the base's counts; the reviewed first senses
    (tools/content/en-first-senses.txt) open their cards where the counts mislead (animals, objects);
  - abbreviations (all-capital spellings, WordNet's usage domain "abbreviation"/"acronym") after ordinary senses;
  - proper nouns (instance senses; capitalised lemmas never met in the tagged texts) only when nothing else is left;
  - the senses of the block list (tools/content/blocklist/en-senses.txt) last, and a word with no other sense
    left out.
One line per word, sorted by byte order:
    word TAB pos TAB definition [TAB pos TAB definition ...]
where pos is n, v, a or r, or for a sense reached through the base form pos:form:base (form: pl plural, 3s present
tense, pt past tense, pp past participle, ing -ing form, cmp comparative, sup superlative).
The output is the same for the same input files.
Words WordNet leaves out (the, she, than) come from our glossary, tools/content/glosses/en.txt.
usage: build_meanings.py [WORDNET_DIR] [ASSET_DIR] [BLOCKED_SENSES] [FIRST_SENSES]
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True
import build_glosses  # noqa: E402

POS = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
SS_TYPE = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}
MAX_SENSES = 4
MAX_DEFINITION = 200
WORD = re.compile(r"^[a-z]{2,7}$")
COMMON, ABBREVIATION, PROPER = 0, 1, 2
HERE = os.path.dirname(os.path.abspath(__file__))

# WordNet's detachment rules (morphy), with the form each ending makes.
RULES = {
    "n": [("ies", "y", "pl"), ("ses", "s", "pl"), ("xes", "x", "pl"), ("zes", "z", "pl"), ("ches", "ch", "pl"),
          ("shes", "sh", "pl"), ("men", "man", "pl"), ("s", "", "pl")],
    "v": [("ies", "y", "3s"), ("es", "e", "3s"), ("es", "", "3s"), ("s", "", "3s"), ("ied", "y", "pt"),
          ("ed", "e", "pt"), ("ed", "", "pt"), ("ing", "e", "ing"), ("ing", "", "ing")],
    "a": [("iest", "y", "sup"), ("ier", "y", "cmp"), ("est", "", "sup"), ("er", "", "cmp"), ("est", "e", "sup"),
          ("er", "e", "cmp")],
    "r": [],
}
# The exception lists do not say which form a verb form is; the commonest are named here, the rest guessed from
# their endings (given, drawn, torn, sung: past participles; ate, ran, went: past tense).
VERB_FORMS = {"is": "3s", "are": "3s", "am": "3s", "has": "3s", "does": "3s", "goes": "3s", "was": "pt",
              "were": "pt", "had": "pt", "did": "pt", "been": "pp", "done": "pp", "gone": "pp", "seen": "pp",
              "being": "ing", "dying": "ing", "lying": "ing", "tying": "ing"}


def verb_form(form):
    if form in VERB_FORMS:
        return VERB_FORMS[form]
    if form.endswith("ing"):
        return "ing"
    return "pp" if re.search(r"(en|wn|rn|ne|ung|unk|um)$", form) else "pt"


def exception_form(tag, form):
    if tag == "n":
        return "pl"
    if tag == "v":
        return verb_form(form)
    return "sup" if form.endswith("st") else "cmp"


def definition(gloss):
    # The gloss is the definition followed by quoted examples; the card shows the definition.
    text = re.split(r';\s*"', gloss, maxsplit=1)[0].strip().rstrip(";").strip()
    text = re.sub(r"\s+", " ", text.replace("\t", " "))
    # A long definition keeps its first whole clauses; it is never cut inside one.
    while len(text) > MAX_DEFINITION and "; " in text:
        text = text.rsplit("; ", 1)[0]
    return text


def read_counts(wordnet):
    """(lemma, pos, sense number) -> how often the tagged texts used that sense."""
    counts = {}
    with open(os.path.join(wordnet, "cntlist.rev"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3 or "%" not in parts[0]:
                continue
            lemma, rest = parts[0].split("%", 1)
            tag = SS_TYPE.get(rest[:1])
            if tag:
                key = (lemma, tag, int(parts[1]))
                counts[key] = counts.get(key, 0) + int(parts[2])
    return counts


def synset_kind(data_line, lemma):
    fields = data_line.split(" | ", 1)[0].split()
    words = [fields[4 + 2 * i] for i in range(int(fields[3], 16))]
    spelled = next((w for w in words if w.lower() == lemma), lemma)
    if "@i" in fields:
        return PROPER, spelled
    # The usage domains "abbreviation" and "acronym".
    domains = {"07091587", "07091902"}
    usage = any(fields[i] == ";u" and fields[i + 1] in domains for i in range(len(fields) - 1))
    if usage or (len(spelled) > 1 and spelled.isupper()):
        return ABBREVIATION, spelled
    return (PROPER if spelled[:1].isupper() else COMMON), spelled


def read_lemmas(wordnet, counts):
    """lemma -> pos -> list of (kind, count, definition) in WordNet's sense order."""
    lemmas = {}
    for name, tag in POS:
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
                senses = []
                for number, off in enumerate(parts[6 + pointers:6 + pointers + synsets], start=1):
                    end = data.index(b"\n", int(off))
                    line_text = data[int(off):end].decode("utf-8")
                    kind, _ = synset_kind(line_text, lemma)
                    count = counts.get((lemma, tag, number), 0)
                    # A capitalised sense that people use (May, March) is read as an ordinary one.
                    if kind == PROPER and count > 0 and "@i" not in line_text.split(" | ", 1)[0].split():
                        kind = COMMON
                    text = definition(line_text.split(" | ", 1)[1].strip() if " | " in line_text else "")
                    if text:
                        senses.append((kind, count, text))
                if senses:
                    lemmas.setdefault(lemma, {})[tag] = senses
    return lemmas


def read_exceptions(wordnet, lemmas):
    """form -> list of (pos, form code, base) from WordNet's exception lists."""
    found = {}
    for name, tag in POS:
        with open(os.path.join(wordnet, name + ".exc"), encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) < 2 or not WORD.match(parts[0]):
                    continue
                for base in parts[1:]:
                    if base != parts[0] and tag in lemmas.get(base, {}):
                        found.setdefault(parts[0], []).append((tag, exception_form(tag, parts[0]), base))
    return found


def regular_bases(word, lemmas):
    """(pos, form code, base) that WordNet's rules find for a word, where the word is no lemma of that pos."""
    found = []
    for tag, rules in RULES.items():
        # "bed" is a verb of its own, not "be" + "d", and "stoner" no comparative of "stone"; a plural stays a
        # plural even where WordNet also lists it ("eyes", "arms").
        if (tag in lemmas.get(word, {}) and tag != "n") or (tag == "a" and word in lemmas):
            continue
        for ending, replacement, form in rules:
            if word.endswith(ending) and len(word) > len(ending):
                base = word[: -len(ending)] + replacement
                if len(base) >= 2 and base != word and tag in lemmas.get(base, {}):
                    found.append((tag, form, base))
        # A doubled consonant before the ending: "sitting" -> "sit", "bigger" -> "big".
        for ending, form in (("ing", "ing"), ("ed", "pt"), ("est", "sup"), ("er", "cmp")):
            if (ending, form) in (("ing", "ing"), ("ed", "pt")) and tag != "v":
                continue
            if ending in ("est", "er") and tag != "a":
                continue
            stem = word[: -len(ending)] if word.endswith(ending) else ""
            if len(stem) >= 3 and stem[-1] == stem[-2] and tag in lemmas.get(stem[:-1], {}):
                found.append((tag, form, stem[:-1]))
    return found


def read_sense_list(path, lemmas):
    """{(word, pos, definition)} of a reviewed sense list (tab-separated word, pos, the opening of its WordNet
    definition, why); every line must name exactly one sense of WordNet, or the build stops."""
    named = {}
    problems = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 4 or not parts[3].strip():
                problems.append("%s:%d: want word, pos, definition opening and reason" % (path, number))
                continue
            word, tag, opening, _ = parts
            matches = [s for s in lemmas.get(word, {}).get(tag, []) if s[2].startswith(opening)]
            if len(matches) != 1:
                problems.append("%s:%d: %s %s '%s' matches %d senses" % (path, number, word, tag, opening,
                                                                          len(matches)))
                continue
            named[(word, tag, matches[0][2])] = number
    if problems:
        sys.exit("\n".join(problems))
    return named


def first_senses(path, lemmas):
    """word -> (pos, definition) of the sense that opens its card; one line a word."""
    out = {}
    for (word, tag, text), number in read_sense_list(path, lemmas).items():
        if word in out:
            sys.exit("%s:%d: %s already has a first sense" % (path, number, word))
        out[word] = (tag, text)
    return out


def pos_of(field):
    return field.split(":", 1)[0]


def senses_for(word, lemmas, bases, blocked, first=None):
    """The senses of a word in the order the card shows them: list of (pos field, definition).
    Each sense is ranked on its own by how often the tagged texts used it (then WordNet's order), so a word's
    common noun and verb both come first; a reviewed first sense opens the card, and the best sense of another
    part of speech follows it when that part of speech is used at least half as often."""
    ranked = []  # (blocked, kind, -count, sense number, reached through a form, pos order, field, definition)
    tags = [t for _, t in POS]
    for order, tag in enumerate(tags):
        for number, (kind, count, text) in enumerate(lemmas.get(word, {}).get(tag, [])):
            ranked.append(((word, tag, text) in blocked, kind, -count, number, 0, order, tag, text))
    for tag, form, base in bases:
        common = [(c, d) for k, c, d in lemmas[base][tag] if k == COMMON]
        # A form brings its base's reviewed first sense among its two.
        if first and first.get(base, (None,))[0] == tag:
            common.sort(key=lambda s: s[1] != first[base][1])
        field = "%s:%s:%s" % (tag, form, base)
        for number, (count, text) in enumerate(common[:2]):
            ranked.append(((base, tag, text) in blocked, COMMON, -count, number, 1, tags.index(tag), field, text))
    first = first or {}

    def reviewed(s):
        # The word's reviewed first sense, or its base's reached through a form ("bears": the animal's plural).
        if word in first:
            return (s[6], s[7]) == first[word]
        base = s[6].split(":")[2] if ":" in s[6] else None
        return base in first and (pos_of(s[6]), s[7]) == first[base]

    if any(s[1] == COMMON for s in ranked):
        ranked = [s for s in ranked if s[1] != PROPER or reviewed(s)]
    ranked.sort(key=lambda s: s[:6])
    if all(s[0] for s in ranked):
        return []  # a word with nothing but blocked senses has no card meaning at all
    ranked.sort(key=lambda s: not reviewed(s))
    opener = ranked[0]
    other = next((s for s in ranked[1:] if pos_of(s[6]) != pos_of(opener[6]) and not s[0] and s[1] == COMMON),
                 None)
    if other and len(ranked) > 2 and pos_of(ranked[1][6]) == pos_of(opener[6]) and -other[2] * 2 >= -opener[2]:
        ranked.remove(other)
        ranked.insert(1, other)
    out, seen = [], set()
    for s in ranked:
        if (s[6], s[7]) not in seen:
            seen.add((s[6], s[7]))
            out.append((s[6], s[7]))
    return out[:MAX_SENSES]


def level_words(assets):
    words = set()
    for path in (os.path.join(assets, "Data", "English_Data.json"),
                 os.path.join(assets, "Data", "Daily", "English_Daily.json")):
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for level in json.load(f):
                for w in level.get("W", []) + level.get("B", []):
                    plain = w.replace(",", "").lower()
                    if WORD.match(plain):
                        words.add(plain)
    return words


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
    assets = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "..", "assets")
    content = os.path.join(HERE, "..", "content")
    block_file = sys.argv[3] if len(sys.argv) > 3 else os.path.join(content, "blocklist", "en-senses.txt")
    first_file = sys.argv[4] if len(sys.argv) > 4 else os.path.join(content, "en-first-senses.txt")
    gloss_file = os.path.join(content, "glosses", "en.txt")
    lemmas = read_lemmas(wordnet, read_counts(wordnet))
    blocked = set(read_sense_list(block_file, lemmas))
    first = first_senses(first_file, lemmas)
    glossary = build_glosses.read_glossary(gloss_file, None)
    exceptions = read_exceptions(wordnet, lemmas)
    lines, inflected = [], 0
    for word in sorted(set(lemmas) | set(exceptions) | level_words(assets) | set(glossary)):
        bases = list(dict.fromkeys(exceptions.get(word, []) + regular_bases(word, lemmas)))
        # Our glossary names the words WordNet leaves out (the, she, than) and wins where it disagrees.
        senses = glossary.get(word) or senses_for(word, lemmas, bases, blocked, first)
        if senses:
            inflected += any(":" in field for field, _ in senses)
            lines.append(word + "".join("\t%s\t%s" % s for s in senses))
    out_dir = os.path.join(assets, "Meanings")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "English_Meanings.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out_dir, "LICENSE-WordNet.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("The English meanings come from WordNet 3.0, under this licence:\n\n")
        f.write(licence(os.path.join(os.path.dirname(os.path.normpath(wordnet)), "doc", "wordnet-base", "copyright")))
    print("%d words, %d explained through their base form, %d senses blocked, %d first senses reviewed" % (
        len(lines), inflected, len(blocked), len(first)))


if __name__ == "__main__":
    main()
