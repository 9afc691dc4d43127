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
    d = f"M{p[1][0]:.1f} {p[1][1]:.1f}"
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d


def road_svg():
    d = path_d()
    body = (
        f'<path d="{d}" fill="none" stroke="#2A0A22" stroke-opacity="0.28" stroke-width="104" '
        f'stroke-linecap="butt" transform="translate(0,8)" filter="url(#blur8)"/>'
        f'<path d="{d}" fill="none" stroke="#B8692E" stroke-width="96" stroke-linecap="butt"/>'
        f'<path d="{d}" fill="none" stroke="#F7C98A" stroke-width="80" stroke-linecap="butt"/>'
        f'<path d="{d}" fill="none" stroke="#FFE2B0" stroke-width="50" stroke-linecap="butt" opacity="0.6"/>'
        f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-dasharray="26 24" '
        f'stroke-linecap="round" opacity="0.9"/>'
    )
    return doc(W, H, body)
