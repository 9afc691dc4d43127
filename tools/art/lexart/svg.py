"""SVG building blocks shared by every picture: palette, candy shapes, soft shadows, text."""

# One palette for the whole game. Each material is (light top, dark bottom, lip/rim).
MAT = {
    "green": ("#8BE35A", "#3FAE2E", "#2A7A1E"),
    "orange": ("#FFC15A", "#FF7F1F", "#C2520C"),
    "red": ("#FF7A6E", "#E23B3B", "#A11F2C"),
    "teal": ("#6FE0F2", "#22A9CF", "#12779A"),
    "blue": ("#7CB8FF", "#3A7BE0", "#214F9E"),
    "purple": ("#C58BF2", "#8448D0", "#582A96"),
    "gold": ("#FFE98A", "#FFB81C", "#C78400"),
    "cream": ("#FFFBF2", "#FFE9C4", "#E3B172"),
    "plum": ("#7B3F8E", "#4E2163", "#30113F"),
    "grey": ("#D9D4DD", "#9F97A8", "#6E6677"),
    "white": ("#FFFFFF", "#EDE9F2", "#BDB3C9"),
    "wood": ("#F5B870", "#E08A3C", "#9C5420"),
}

INK = "#4A1E3A"  # dark outline colour for glyphs and text
DISPLAY = "League Spartan"
UI = "Liberation Sans"


def doc(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{w}" height="{h}" viewBox="0 0 {w} {h}"><defs>{SHADOW_DEFS}{defs}</defs>{body}</svg>'
    )


# Shadows are filters so that every shape casts the same soft light from above.
SHADOW_DEFS = (
    '<filter id="soft" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dy="5"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.38"/></feComponentTransfer>'
    '<feFlood flood-color="#2A0A22"/><feComposite operator="in" in2="SourceGraphic"/>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="shade" x="-30%" y="-30%" width="160%" height="170%">'
    '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dy="3"/>'
    '<feComponentTransfer><feFuncA type="linear" slope="0.45"/></feComponentTransfer>'
    '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    '<filter id="blur8"><feGaussianBlur stdDeviation="8"/></filter>'
    '<filter id="blur3"><feGaussianBlur stdDeviation="3"/></filter>'
)

_uid = [0]


def uid(prefix="g"):
    _uid[0] += 1
    return f"{prefix}{_uid[0]}"


def lin(stops, x1=0, y1=0, x2=0, y2=1):
    """Returns (id, defs) of a linear gradient; stops are (offset, colour[, opacity])."""
    gid = uid("l")
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a[0] if a else 1}"/>' for o, c, *a in stops
    )
    return gid, f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    gid = uid("r")
    s = "".join(
        f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a[0] if a else 1}"/>' for o, c, *a in stops
    )
    f = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return gid, f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def candy_rect(x, y, w, h, r, mat, lip=8, gloss=True, shadow=True, rim=3):
    """A raised rounded slab: darker lip underneath, vertical gradient face, top gloss."""
    top, bot, edge = MAT[mat] if isinstance(mat, str) else mat
    g, d = lin([(0, top), (1, bot)])
    fh = h - lip
    out = [d]
    body = (
        f'<rect x="{x}" y="{y + lip}" width="{w}" height="{fh}" rx="{r}" fill="{edge}"/>'
        f'<rect x="{x}" y="{y}" width="{w}" height="{fh}" rx="{r}" fill="url(#{g})" '
        f'stroke="{edge}" stroke-width="{rim}"/>'
    )
    if gloss:
        gg, gd = lin([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])
        out.append(gd)
        inset = max(6, r * 0.35)
        body += (
            f'<rect x="{x + inset}" y="{y + 4}" width="{w - 2 * inset}" height="{fh * 0.42}" '
            f'rx="{min(r, fh * 0.21)}" fill="url(#{gg})"/>'
        )
    filt = ' filter="url(#soft)"' if shadow else ""
    return f'{"".join(out)}<g{filt}>{body}</g>'


def candy_circle(cx, cy, r, mat, lip=7, gloss=True, shadow=True, rim=3):
    top, bot, edge = MAT[mat] if isinstance(mat, str) else mat
    g, d = lin([(0, top), (1, bot)])
    body = (
        f'<circle cx="{cx}" cy="{cy + lip}" r="{r}" fill="{edge}"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{g})" stroke="{edge}" stroke-width="{rim}"/>'
    )
    out = d
    if gloss:
        gg, gd = lin([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.0)])
        out += gd
        body += f'<ellipse cx="{cx}" cy="{cy - r * 0.45}" rx="{r * 0.68}" ry="{r * 0.38}" fill="url(#{gg})"/>'
    filt = ' filter="url(#soft)"' if shadow else ""
    return f'{out}<g{filt}>{body}</g>'


def panel(x, y, w, h, r, fill_top, fill_bot, rim, rim_w=6, shadow=True, inner=None):
    """A flat framed panel (pop-up frames, boxes): gradient face, thick rim, optional inner inset."""
    g, d = lin([(0, fill_top), (1, fill_bot)])
    body = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#{g})" stroke="{rim}" stroke-width="{rim_w}"/>'
    if inner:
        body += inner
    filt = ' filter="url(#soft)"' if shadow else ""
    return f"{d}<g{filt}>{body}</g>"


def inset(x, y, w, h, r, fill, opacity=1.0, shade="#000000", shade_op=0.25):
    """A sunken area: fill plus an inner shadow along its top edge."""
    cid = uid("c")
    return (
        f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}"/></clipPath>'
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" opacity="{opacity}"/>'
        f'<g clip-path="url(#{cid})"><rect x="{x - 20}" y="{y - 30}" width="{w + 40}" height="{36}" rx="{r}" '
        f'fill="none" stroke="{shade}" stroke-opacity="{shade_op}" stroke-width="14" filter="url(#blur3)"/></g>'
    )


def text(x, y, s, size, fill="#FFFFFF", stroke=INK, sw=None, family=DISPLAY, anchor="middle", weight="bold",
         extra=""):
    """Outlined text; the outline is painted under the fill so glyphs keep their weight."""
    sw = size * 0.14 if sw is None else sw
    common = (
        f'x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" font-size="{size}" '
        f'text-anchor="{anchor}" {extra}'
    )
    out = ""
    if stroke:
        out += (
            f'<text {common} fill="{stroke}" stroke="{stroke}" stroke-width="{sw * 2}" '
            f'stroke-linejoin="round">{s}</text>'
        )
    return out + f'<text {common} fill="{fill}">{s}</text>'


def glyph(body, x, y, size, fill="#FFFFFF", shadow=True):
    """Places a 100x100 icon drawing at (x, y) scaled to size, filled white by default."""
    s = size / 100.0
    filt = ' filter="url(#shade)"' if shadow else ""
    return f'<g transform="translate({x},{y}) scale({s})" fill="{fill}" color="{fill}"{filt}>{body}</g>'


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    import math

    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)
