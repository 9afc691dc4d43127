#!/usr/bin/python3
"""Renders every picture of the game into assets/ and the review contact sheet.

Usage: tools/art/generate.py [--only SUBSTRING] [--no-sheet] [--sheet-only]
Needs rsvg-convert, pngquant and ImageMagick. Output is deterministic for the same inputs; it is run by hand
and its results are committed, never built in CI.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(HERE, "out")
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from lexart import places, ui  # noqa: E402


def font_env(tmp):
    """Text in pictures uses only the bundled fonts, so renders do not depend on the machine's font set."""
    conf = os.path.join(tmp, "fonts.conf")
    with open(conf, "w") as f:
        f.write(
            '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
            f"<dir>{os.path.join(ASSETS, 'fonts')}</dir><cachedir>{tmp}/fc</cachedir></fontconfig>"
        )
    env = dict(os.environ, FONTCONFIG_FILE=conf, SOURCE_DATE_EPOCH="0")
    return env


def render(job, tmp, env):
    rel, svg = job
    dest = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    base = os.path.join(tmp, rel.replace("/", "__").replace(" ", "_"))
    with open(base + ".svg", "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", base + ".png", base + ".svg"], check=True, env=env)
    if rel.endswith(".jpg"):
        subprocess.run(["convert", base + ".png", "-strip", "-quality", "88", "-sampling-factor", "4:2:0", dest],
                       check=True, env=env)
    else:
        # Palette PNGs keep soft alpha and stay small; pngquant exits 99 when quality would suffer.
        r = subprocess.run(["pngquant", "--quality", "65-95", "--speed", "1", "--strip", "--force",
                            "--output", dest, base + ".png"], env=env)
        if r.returncode != 0:
            subprocess.run(["convert", base + ".png", "-strip", "-define", "png:exclude-chunks=date,time", dest],
                           check=True, env=env)
    return rel


def all_jobs():
    jobs = [(name, fn) for name, fn in ui.PICS.items()]
    seen = {name for name, _ in jobs}
    for rel, fn in places.place_jobs(ASSETS):
        if rel not in seen:
            jobs.append((rel, fn))
            seen.add(rel)
    # Fallback pictures the game asks for whatever the place map holds.
    for rel, fn in (("In_Regions/Delhi.png", lambda: places.card("India", "Delhi")),
                    ("Countries/India.png", lambda: places.card("India", "India", places.COUNTRIES["India"][0]))):
        if rel not in seen:
            jobs.append((rel, fn))
    return jobs


def contact_sheet(paths, env):
    """One PNG that shows every picture with its path, on the game's own background colour."""
    os.makedirs(OUT, exist_ok=True)
    args = ["montage", "-background", "#3A1D4E", "-fill", "#FFFFFF",
            "-font", os.path.join(ASSETS, "fonts", "arial.ttf"), "-pointsize", "10"]
    for rel in sorted(paths, key=lambda p: (p.count("/"), p.split("/")[0], p)):
        args += ["-label", rel, os.path.join(ASSETS, rel)]
    args += ["-tile", "13x", "-geometry", "160x150>+10+8", "-strip", os.path.join(OUT, "contact_sheet_full.png")]
    subprocess.run(args, check=True, env=env)
    subprocess.run(["pngquant", "--quality", "60-90", "--force", "--strip", "--output",
                    os.path.join(OUT, "contact_sheet.png"), os.path.join(OUT, "contact_sheet_full.png")], check=True)
    os.remove(os.path.join(OUT, "contact_sheet_full.png"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    ap.add_argument("--no-sheet", action="store_true")
    ap.add_argument("--sheet-only", action="store_true")
    ap.add_argument("-j", type=int, default=2)
    a = ap.parse_args()
    jobs = all_jobs()
    with tempfile.TemporaryDirectory() as tmp:
        env = font_env(tmp)
        if not a.sheet_only:
            # Pictures are described serially (ids stay unique per document), rendered in parallel.
            todo = [(rel, make()) for rel, make in jobs if a.only in rel]
            with concurrent.futures.ThreadPoolExecutor(a.j) as ex:
                for rel in ex.map(lambda j: render(j, tmp, env), todo):
                    print(rel)
        if not a.no_sheet and not a.only:
            contact_sheet([rel for rel, _ in jobs], env)
            print(os.path.join(OUT, "contact_sheet.png"))


if __name__ == "__main__":
    main()
