#!/usr/bin/env python3
"""Fails when a picture, sound or font that the game names is missing under assets/.

Sources of names:
- every string literal in the C++/Java sources of src/, engine/ and hosts/ that ends in an asset extension;
- the printf patterns of place and badge pictures, expanded over the place map (assets/Regions_Data.json);
- every place picture the place map implies (country cards, Indian state cards, other countries' places);
- named_assets.txt beside this script: the fixed names the screens ask for, so gaps show before code lands.
Files that live in the writable directory (downloaded icons) are listed in writable_files.txt and skipped.
"""
import json
import os
import re
import sys

ASSET_EXT = (".png", ".jpg", ".jpeg", ".mp3", ".wav", ".ogg", ".ttf", ".otf", ".plist")
FONT_EXT = (".ttf", ".otf")
SOURCE_EXT = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".java", ".kt")
SCAN_DIRS = ("src", "engine", "hosts")
HERE = os.path.dirname(os.path.abspath(__file__))

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
PRINTF = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[sdiu]")

# Known picture families that take a number or a goal tag rather than a place.
NUMBERED = {"%dst.png": range(1, 4), "word_win_%d.png": range(0, 5)}
GOAL_TAGS = ["good", "great", "amazing", "awesome", "words", "hints", "Letter_A", "giftbox", "dailybonus",
             "levels", "bonusword", "clear_country"]


def unescape(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def literals(text):
    """String literals of a C-like source, comments included (names in comments are names too)."""
    return [unescape(m.group(1)) for m in LITERAL.finditer(text)]


def is_asset_name(s):
    """A whole asset path: right extension, a file name before it, no directory-only or suffix fragments."""
    if not s.lower().endswith(ASSET_EXT) or len(s) > 200:
        return False
    base = s.rsplit("/", 1)[-1]
    stem = base[: base.rfind(".")]
    return bool(stem) and not base.startswith(("-", "_", ".")) and "\\" not in s and not s.startswith("/")


def load_place_map(assets):
    """(countries, {country: [state or place names]}); empty when the file is missing or malformed."""
    try:
        with open(os.path.join(assets, "Regions_Data.json"), encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return [], {}
    if not isinstance(data, dict):
        return [], {}
    countries = [c for c in data.get("Countries", []) if isinstance(c, str)] if isinstance(data.get("Countries"), list) else []
    states = data.get("Cntry_States") if isinstance(data.get("Cntry_States"), dict) else {}
    places = {c: [p for p in v if isinstance(p, str)] for c, v in states.items() if isinstance(v, list)}
    return countries, places


def place_pictures(countries, places):
    """Every picture the place map implies, with the fallbacks the screens use."""
    out = {"Countries/India.png", "In_Regions/Delhi.png"}
    for c in countries:
        out.add(f"Countries/{c}.png")
        for p in places.get(c, []):
            out.add(f"In_Regions/{p}.png" if c == "India" else f"{c}/{p}.png")
    return out


def expand(pattern, countries, places):
    """Concrete names of a printf pattern, or None when the pattern is not one the game fills from known data."""
    specs = PRINTF.findall(pattern)
    if pattern in NUMBERED:
        return {pattern.replace("%d", str(i)) for i in NUMBERED[pattern]}
    if specs == ["%s"]:
        if pattern.startswith("In_Regions/"):
            return {pattern.replace("%s", p) for p in places.get("India", [])}
        if pattern.startswith("Countries/"):
            return {pattern.replace("%s", c) for c in countries}
        if pattern.startswith("Achievement_icons/"):
            return {pattern.replace("%s", t) for t in GOAL_TAGS}
    if specs == ["%s", "%s"] and pattern.startswith("%s/"):
        return {pattern.replace("%s", c, 1).replace("%s", p, 1)
                for c in countries if c != "India" for p in places.get(c, [])}
    return None


def read_list(path):
    try:
        with open(path, encoding="utf-8") as f:
            return [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
    except OSError:
        return []


def source_files(root):
    for d in SCAN_DIRS:
        for base, dirs, files in os.walk(os.path.join(root, d)):
            dirs[:] = [x for x in dirs if not x.startswith((".", "build"))]
            for name in files:
                if name.endswith(SOURCE_EXT):
                    yield os.path.join(base, name)


def present(assets, name):
    if os.path.isfile(os.path.join(assets, name)):
        return True
    # The font library also looks under fonts/ for a bare font file name.
    return name.lower().endswith(FONT_EXT) and os.path.isfile(os.path.join(assets, "fonts", name))


def missing_assets(root, named=None, writable=None):
    """Sorted list of (name, where it was named) for every named asset that is not under assets/."""
    assets = os.path.join(root, "assets")
    named = read_list(os.path.join(HERE, "named_assets.txt")) if named is None else named
    writable = set(read_list(os.path.join(HERE, "writable_files.txt")) if writable is None else writable)
    countries, places = load_place_map(assets)
    wanted = {n: "named_assets.txt" for n in named}
    wanted.update({n: "Regions_Data.json" for n in place_pictures(countries, places)})
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        rel = os.path.relpath(path, root)
        for lit in literals(text):
            if not is_asset_name(lit) or lit in writable:
                continue
            if PRINTF.search(lit):
                names = expand(lit, countries, places)
                for n in names or ():
                    wanted.setdefault(n, f"{rel} ({lit})")
            else:
                wanted.setdefault(lit, rel)
    return sorted((n, where) for n, where in wanted.items() if not present(assets, n))


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(HERE))
    gaps = missing_assets(root)
    for name, where in gaps:
        print(f"missing asset: assets/{name}  (named in {where})")
    if gaps:
        print(f"{len(gaps)} asset(s) missing")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
