#!/usr/bin/env python3
"""Draws the icons of the example apps that the example promotion feeds advertise (server/example-static/).

Plain Python (zlib only), deterministic: a rounded tile in the app's two colours with a simple mark.
Usage: tools/art/make_promo_icons.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
APPS = {
    # name: (top colour, bottom colour, mark)
    "numbrook": ((64, 156, 255), (28, 70, 190), "grid"),
    "tilewise": ((255, 176, 64), (226, 88, 34), "tiles"),
    "quillfold": ((120, 220, 120), (30, 140, 80), "quill"),
    "starling": ((230, 110, 230), (120, 50, 180), "star"),
}


def inside_rounded(x, y, r=26):
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mark(kind, x, y):
    u, v = (x - SIZE / 2) / (SIZE / 2), (y - SIZE / 2) / (SIZE / 2)
    if kind == "grid":
        return abs(u) < 0.6 and abs(v) < 0.6 and (abs((u + 0.6) % 0.4 - 0.2) > 0.14 or abs((v + 0.6) % 0.4 - 0.2) > 0.14)
    if kind == "tiles":
        return any(abs(u - a) < 0.22 and abs(v - b) < 0.22 for a, b in ((-0.28, -0.28), (0.28, -0.28), (-0.28, 0.28)))
    if kind == "quill":
        return abs(u + v) < 0.16 and -0.6 < u < 0.6 or (u - 0.45) ** 2 + (v + 0.45) ** 2 < 0.04
    angle = math.atan2(v, u)
    radius = 0.62 * (0.55 + 0.45 * math.cos(5 * angle))
    return math.hypot(u, v) < radius


def icon(top, bottom, kind):
    rows = []
    for y in range(SIZE):
        t = y / (SIZE - 1)
        base = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        row = bytearray([0])
        for x in range(SIZE):
            if not inside_rounded(x, y):
                row += bytes((0, 0, 0, 0))
            elif mark(kind, x, y):
                row += bytes((255, 255, 255, 255))
            else:
                row += bytes(base + (255,))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind_name, data):
        body = kind_name + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "server", "example-static", "games", "lexavo", "icons")
    os.makedirs(out, exist_ok=True)
    for name, (top, bottom, kind) in APPS.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(icon(top, bottom, kind))


if __name__ == "__main__":
    main()
