#!/usr/bin/env python3
"""Every screen and pop-up fits its text and speaks the player's language.

usage: layout_check.py LEXAVO WORKDIR LANGUAGE [SOURCE_DIR] [--keep]

Opens every --popup kind, every --open screen, the game screen and the level-complete pop-up in LANGUAGE, at the
default window and at phone and tablet frames (SIZES), with and without larger text, asks the game for its --layout document and fails on any label that leaves its frame
(1 px tolerance) or the safe area, overlaps a label of another frame or a button or panel it does not stand on,
and, outside English, on visible text in Latin letters.
"""
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

TOLERANCE = 1.0
# Frames besides the default window: 9:19.5, 9:20 and 9:20.3 phones and a 3:4 tablet (layout only, no drawing).
SIZES = [None, "390x844", "360x800", "412x915", "768x1024"]
# Latin letters that may show in every language: the game's name; digits are no letters.
ALLOWED_LATIN = re.compile(r"Lexavo|LEXAVO")
LATIN = re.compile(r"[A-Za-z]")


def popup_kinds(source_dir):
    with open(os.path.join(source_dir, "src/popups/PopUpReview.cpp"), encoding="utf-8") as f:
        return re.findall(r'\{"(POPUP_[A-Z_]+)", POPUP_', f.read())


# Levels the demo plays first for the map of a player on their way (the current level far up the road).
PLAYED_BEFORE = {"open-map-played": 9}


def cases(source_dir):
    out = [("popup-" + kind, ["--popup", kind]) for kind in popup_kinds(source_dir)]
    out += [("open-" + screen, ["--open", screen]) for screen in ("menu", "countries", "map")]
    # A road map beside India's pages: its pictures, names and buttons share the page differently.
    out.append(("open-map-America", ["--open", "map", "--country", "America"]))
    out.append(("open-map-played", ["--open", "map"]))
    out.append(("game", ["--level", "1"]))
    return out


def inside(box, frame):
    return (box[0] >= frame[0] - TOLERANCE and box[1] >= frame[1] - TOLERANCE and
            box[0] + box[2] <= frame[0] + frame[2] + TOLERANCE and box[1] + box[3] <= frame[1] + frame[3] + TOLERANCE)


def overlap(a, b):
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return w > TOLERANCE and h > TOLERANCE


def problems(doc, language):
    found = []
    labels, frames, safe = doc["labels"], doc.get("frames", []), doc["safeArea"]
    for i, label in enumerate(labels):
        text, box, frame = label["text"], label["box"], label["frame"]
        where = "%r %s" % (text, [round(v) for v in box])
        if frame is not None and not inside(box, frame):
            found.append("%s leaves its %s %s" % (where, label["frameKind"], [round(v) for v in frame]))
        if not inside(box, safe):
            found.append("%s leaves the safe area" % where)
        # Texts standing on the screen itself are each their own: they may not meet either.
        for other in labels[i + 1:]:
            if (other["frame"] != frame or frame is None) and overlap(box, other["box"]):
                found.append("%s overlaps %r of another frame" % (where, other["text"]))
        # A button it does not belong to, or a panel drawn over it, hides part of it.
        for f in frames:
            if f["box"] == frame or (frame is not None and inside(frame, f["box"])):
                continue
            if (f["kind"] == "button" or f["labelsBefore"] > i) and overlap(box, f["box"]):
                found.append("%s is crossed by a %s %s" % (where, f["kind"], [round(v) for v in f["box"]]))
        if language != "ENGLISH" and text not in doc.get("latinByDesign", []):
            if LATIN.search(ALLOWED_LATIN.sub("", text)):
                found.append("%s is in Latin letters" % where)
    return found


# The smallest letters drawn: 12 px at a 540x800 window (a desktop's small caption size, and on a phone whose
# width is 360 to 412 dp at least the 8 to 9 dp of its status bar), scaling with the window.
FLOOR_PX = 12.0
FLOOR_WINDOW = (540.0, 800.0)


def legibility_floor(screen, text_scale=1.0):
    """The floor at this window size; larger text raises it as it raises every other size."""
    return FLOOR_PX * text_scale * min(screen[0] / FLOOR_WINDOW[0], screen[1] / FLOOR_WINDOW[1])


def text_problems(doc):
    """Letters every label must have: no empty boxes for characters no font had, none under the floor, and
    lines that break between words only."""
    found = []
    for label in doc["labels"]:
        where = "%r %s" % (label["text"], [round(v) for v in label["box"]])
        if label.get("notdef"):
            found.append("%s draws %r as empty boxes" % (where, label["notdef"]))
        if label.get("cutWord"):
            found.append("%s cuts a word across two lines" % where)
        # Larger text raises the floor of a text of several words; a single word, which cannot wrap, keeps the
        # plain one.
        floor = legibility_floor(doc["screen"], doc.get("textScale", 1.0) if " " in label["text"] else 1.0)
        if "fontSize" in label and label["fontSize"] < floor - 0.05:
            found.append("%s is drawn at %.1f px, under the %.1f px floor" % (where, label["fontSize"], floor))
    return found


def obstacle_problems(doc):
    """Icons, badges and bars a text stands wholly on or keeps clear of; a panel's text stays off its rim."""
    found = []
    obstacles = doc.get("obstacles", [])
    for label in doc["labels"]:
        box, where = label["box"], "%r %s" % (label["text"], [round(v) for v in label["box"]])
        # A count written wholly on a badge goes where the badge goes (a dot on an icon's corner).
        on_badge = any(o["kind"] in ("badge", "bar") and inside(box, o["box"]) for o in obstacles)
        for obstacle in obstacles:
            if on_badge and obstacle["kind"] == "icon":
                continue
            if obstacle["kind"] == "edge":
                if label["frame"] == obstacle["box"] and not inside(box, obstacle["inner"]):
                    found.append("%s crosses the edge of its panel %s" %
                                 (where, [round(v) for v in obstacle["inner"]]))
            elif overlap(box, obstacle["box"]) and not inside(box, obstacle["box"]):
                found.append("%s runs into a %s %s" % (where, obstacle["kind"], [round(v) for v in obstacle["box"]]))
    return found


# With high contrast on, every text stands out from what is drawn behind it by WCAG 2.1's ratio for body text.
MIN_CONTRAST = 4.5


def contrast_problems(doc):
    """With high contrast on: each label's letters against the pixels behind them, at 4.5:1 or more."""
    if not doc.get("highContrast"):
        return []
    found = []
    for label in doc["labels"]:
        ratio = label.get("contrast")
        if ratio is not None and ratio < MIN_CONTRAST:
            found.append("%r %s stands out by %.2f:1 only, under %.1f:1" %
                         (label["text"], [round(v) for v in label["box"]], ratio, MIN_CONTRAST))
    return found


# Each case runs plainly, with larger text, and with high contrast and larger text together.
COMFORT_RUNS = {True: "large", "contrast": "large,contrast"}
COMFORT_NAMES = {True: "larger text", "contrast": "high contrast, larger text"}


def run_case(lexavo, workdir, language, name, args, comfort, size=None):
    suffix = "-" + COMFORT_RUNS[comfort].replace(",", "-") if comfort else ""
    data = os.path.join(workdir, "%s-%s%s%s" % (language, name, suffix, "-" + size if size else ""))
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    settings = os.path.join(data, "none.conf")
    open(settings, "w").close()
    layout = os.path.join(data, "layout.json")
    base = [lexavo, "--headless", "--data-dir", data, "--settings", settings, "--lang", language]
    base += ["--size", size] if size else []
    if name in PLAYED_BEFORE:
        played = subprocess.run(base + ["--autoplay", str(PLAYED_BEFORE[name])], capture_output=True, text=True,
                                timeout=600)
        if played.returncode != 0:
            return name, ["the demo could not play first: %s" % played.stderr.strip()[-400:]]
    command = base + ["--at", "6", "--layout", layout] + args + (["--comfort", COMFORT_RUNS[comfort]] if comfort else [])
    run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    label = "%s%s%s" % (name, " (%s)" % COMFORT_NAMES[comfort] if comfort else "", " at " + size if size else "")
    if run.returncode != 0 or not os.path.exists(layout):
        return label, ["exit %d: %s" % (run.returncode, run.stderr.strip()[-400:])]
    with open(layout, encoding="utf-8") as f:
        doc = json.load(f)
    found = problems(doc, language) + text_problems(doc) + obstacle_problems(doc) + contrast_problems(doc)
    if doc["language"] != language:
        found.append("shows %s" % doc["language"])
    if not doc["labels"]:
        found.append("shows no label at all")
    if not found:
        shutil.rmtree(data, ignore_errors=True)
    return label, found


def main():
    args = [a for a in sys.argv[1:] if a != "--keep"]
    lexavo, workdir, language = args[0], args[1], args[2]
    source_dir = args[3] if len(args) > 3 else os.path.join(os.path.dirname(__file__), "../../..")
    os.makedirs(workdir, exist_ok=True)
    # Every case at every frame, plainly and with larger text; high contrast at the default window.
    jobs = [(name, a, comfort, size) for name, a in cases(source_dir) for comfort in (False, True) for size in SIZES]
    jobs += [(name, a, "contrast", None) for name, a in cases(source_dir)]
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda job: run_case(lexavo, workdir, language, *job), jobs))
    failures = 0
    for label, found in results:
        for line in found:
            print("%s %s: %s" % (language, label, line))
        failures += len(found)
    print("%s: %d screens, %d problems" % (language, len(results), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
