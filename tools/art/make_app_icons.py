#!/usr/bin/python3
"""Draws the browser game's home-screen icons and favicon into hosts/web/icons/ from the game's own art: the
logo's first candy tile ("L" in the logo's orange) and two wheel letters on the splash's night blue.

"any" icons are rounded squares; "maskable" ones fill their square to the edge and keep the mark inside the
central circle that every launcher mask leaves whole (80 % of the side). Needs rsvg-convert and pngquant, as
generate.py does. Usage: tools/art/make_app_icons.py [OUTPUT_DIR]
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

from generate import font_env  # noqa: E402
from lexart.svg import candy_circle, candy_rect, doc, lin, text, MAT  # noqa: E402

BACKGROUND = ("#24507A", "#16324A")  # the page's loading screen colour at the bottom

# name: (pixel size, maskable)
ICONS = {
    "icon-192.png": (192, False),
    "icon-512.png": (512, False),
    "icon-maskable-192.png": (192, True),
    "icon-maskable-512.png": (512, True),
    "apple-touch-icon.png": (180, True),  # iOS rounds the corners itself and shows no transparency
    "favicon-32.png": (32, False),
    "favicon-16.png": (16, False),
}


def icon_svg(maskable, small):
    """The icon drawn on a 512 unit square."""
    s = 512
    g, d = lin([(0, BACKGROUND[0]), (1, BACKGROUND[1])])
    radius = 0 if maskable else 112
    body = f'{d}<rect x="0" y="0" width="{s}" height="{s}" rx="{radius}" fill="url(#{g})"/>'
    # Inside the safe circle (radius 0.4 of the side) for maskable icons; larger on a rounded square.
    scale = 0.72 if maskable else 0.9
    mark = ""
    if not small:
        # Two letters of the wheel behind the tile, as the game's wheel holds them.
        mark += candy_circle(130, 150, 62, "cream", lip=8) + text(130, 176, "X", 72, fill=MAT["purple"][2], sw=0)
        mark += candy_circle(386, 150, 62, "cream", lip=8) + text(386, 176, "A", 72, fill=MAT["teal"][2], sw=0)
    tile = 250 if not small else 340
    x, y = (s - tile) / 2, (s - tile) / 2 + (40 if not small else 0)
    mark += (f'<g transform="rotate(-6 {s / 2} {s / 2})">'
             + candy_rect(x, y, tile, tile + 22, 54, "orange", lip=22, rim=6)
             + text(s / 2, y + tile * 0.80, "L", tile * 0.86, stroke=MAT["orange"][2], sw=tile * 0.04)
             + "</g>")
    body += f'<g transform="translate({s / 2} {s / 2}) scale({scale}) translate({-s / 2} {-s / 2})">{mark}</g>'
    return doc(s, s, body)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "hosts", "web", "icons")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        env = font_env(tmp)
        for name, (size, maskable) in ICONS.items():
            svg = os.path.join(tmp, name + ".svg")
            with open(svg, "w", encoding="utf-8") as f:
                f.write(icon_svg(maskable, size <= 32))
            raw = os.path.join(tmp, name)
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", raw, svg], check=True, env=env)
            dest = os.path.join(out, name)
            r = subprocess.run(["pngquant", "--quality", "70-95", "--speed", "1", "--strip", "--force",
                                "--output", dest, raw], env=env)
            if r.returncode != 0:
                os.replace(raw, dest)
            print(dest)


main()
