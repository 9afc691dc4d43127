"""The winding road of the level map: one page, tiling vertically, through the five level spots of a page."""
from .svg import doc

W, H = 768, 1136
# Level spots as fractions of the page, measured from the bottom; the road ends where it starts so pages stack.
SPOTS = [(0.5, 0.0), (0.8, 0.25), (0.6, 0.45), (0.35, 0.6), (0.8, 0.7), (0.3, 0.81), (0.5, 1.0)]


def _points():
    pts = [(x * W, (1 - y) * H) for x, y in SPOTS]
    # Extend past both edges so the tangent at the seam is vertical on every page.
    return [(pts[0][0], pts[0][1] + 200)] + pts + [(pts[-1][0], pts[-1][1] - 200)]


def path_d():
    """Catmull-Rom through the spots, written as cubic Bezier segments."""
    p = _points()
    # A short straight piece past each edge, so the road (and its blurred shadow) runs full width up to the seam.
    d = f"M{p[1][0]:.1f} {p[1][1] + 40:.1f} L{p[1][0]:.1f} {p[1][1]:.1f}"
    last = len(p) - 3
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        # The road leaves and enters a page straight up, so one page's end meets the next one's start.
        if i == 1:
            c1 = (p1[0], p1[1] - abs(p2[1] - p0[1]) / 6)
        if i == last:
            c2 = (p2[0], p2[1] + abs(p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + f" L{p[-2][0]:.1f} {p[-2][1] - 40:.1f}"


def _length(d):
    """The length of a path of M, L and C commands, from a fine flattening."""
    import re

    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    cmds = re.findall(r"[MLC]", d)
    at, pos, total = (nums[0], nums[1]), 2, 0.0
    for c in cmds[1:]:
        if c == "L":
            nxt = (nums[pos], nums[pos + 1])
            total += ((nxt[0] - at[0]) ** 2 + (nxt[1] - at[1]) ** 2) ** 0.5
            at, pos = nxt, pos + 2
            continue
        c1, c2, p2 = (nums[pos], nums[pos + 1]), (nums[pos + 2], nums[pos + 3]), (nums[pos + 4], nums[pos + 5])
        prev = at
        for k in range(1, 201):
            t = k / 200
            pt = tuple((1 - t) ** 3 * at[j] + 3 * (1 - t) ** 2 * t * c1[j] + 3 * (1 - t) * t * t * c2[j] + t ** 3 * p2[j]
                       for j in (0, 1))
            total += ((pt[0] - prev[0]) ** 2 + (pt[1] - prev[1]) ** 2) ** 0.5
            prev = pt
        at, pos = p2, pos + 6
    return total


def road_svg():
    d = path_d()
    # The dashes' period divides the road between the two seams (40 in from each end) and a gap's middle sits on
    # each seam, so the dashes run on from one page into the next.
    seam_to_seam = _length(d) - 80
    period = seam_to_seam / max(1, round(seam_to_seam / 50))
    dash, gap = period * 26 / 50, period * 24 / 50
    body = (
        f'<path d="{d}" fill="none" stroke="#2A0A22" stroke-opacity="0.28" stroke-width="104" '
        f'stroke-linecap="butt" transform="translate(0,8)" filter="url(#blur8)"/>'
        f'<path d="{d}" fill="none" stroke="#B8692E" stroke-width="96" stroke-linecap="butt"/>'
        f'<path d="{d}" fill="none" stroke="#F7C98A" stroke-width="80" stroke-linecap="butt"/>'
        f'<path d="{d}" fill="none" stroke="#FFE2B0" stroke-width="50" stroke-linecap="butt" opacity="0.6"/>'
        f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-dasharray="{dash:.3f} {gap:.3f}" stroke-dashoffset="{dash + gap / 2 - 40:.3f}" '
        f'stroke-linecap="round" opacity="0.9"/>'
    )
    return doc(W, H, scenery() + body)


def _samples(step=0.05):
    """Points along the road, for keeping scenery off it."""
    p = _points()
    out = []
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        t = 0.0
        while t < 1.0:
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
            t += step
    return out


def _bush(x, y, s):
    return (
        f'<g transform="translate({x:.0f},{y:.0f}) scale({s:.2f})">'
        '<ellipse cx="0" cy="10" rx="44" ry="10" fill="#2A0A22" opacity="0.22"/>'
        '<circle cx="-20" cy="-6" r="20" fill="#3E9A3A"/><circle cx="18" cy="-6" r="22" fill="#3E9A3A"/>'
        '<circle cx="0" cy="-20" r="24" fill="#4EB044"/><circle cx="-6" cy="-28" r="9" fill="#8BE35A" opacity="0.7"/>'
        '<circle cx="-14" cy="-4" r="4" fill="#FF7AA8"/><circle cx="14" cy="-14" r="4" fill="#FFE27A"/></g>'
    )


def _tree(x, y, s):
    return (
        f'<g transform="translate({x:.0f},{y:.0f}) scale({s:.2f})">'
        '<ellipse cx="0" cy="6" rx="36" ry="9" fill="#2A0A22" opacity="0.22"/>'
        '<rect x="-6" y="-40" width="12" height="46" rx="5" fill="#9C5420"/>'
        '<circle cx="0" cy="-62" r="34" fill="#3E9A3A"/><circle cx="-12" cy="-74" r="12" fill="#8BE35A" opacity="0.6"/></g>'
    )


def scenery():
    """Bushes and trees beside the road, clear of it and of the level spots; fixed seed so the page repeats."""
    import random

    rnd = random.Random(3)
    road = _samples()
    spots = [(x * W, (1 - y) * H) for x, y in SPOTS[1:-1]]
    placed, out = [], ""
    for _ in range(400):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(90, H - 60)
        if min((x - a) ** 2 + (y - b) ** 2 for a, b in road) < 95 ** 2:
            continue
        if min((x - a) ** 2 + (y - b) ** 2 for a, b in spots) < 150 ** 2:
            continue
        if placed and min((x - a) ** 2 + (y - b) ** 2 for a, b in placed) < 130 ** 2:
            continue
        placed.append((x, y))
        out += (_tree if rnd.random() < 0.35 else _bush)(x, y, rnd.uniform(0.7, 1.0))
        if len(placed) >= 9:
            break
    return out
