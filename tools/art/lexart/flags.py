"""Small flag drawings for the country cards, in a 90x60 box."""
from .svg import star_points


def _h3(a, b, c):
    return f'<rect width="90" height="20" fill="{a}"/><rect y="20" width="90" height="20" fill="{b}"/><rect y="40" width="90" height="20" fill="{c}"/>'


def _v3(a, b, c):
    return f'<rect width="30" height="60" fill="{a}"/><rect x="30" width="30" height="60" fill="{b}"/><rect x="60" width="30" height="60" fill="{c}"/>'


FLAGS = {
    "India": _h3("#FF9933", "#FFFFFF", "#138808") + '<circle cx="45" cy="30" r="7" fill="none" stroke="#000080" stroke-width="2"/>',
    "America": "".join(f'<rect y="{i * 60 / 13:.2f}" width="90" height="{60 / 13:.2f}" fill="{"#B22234" if i % 2 == 0 else "#FFFFFF"}"/>' for i in range(13))
    + '<rect width="38" height="32" fill="#3C3B6E"/>'
    + "".join(f'<circle cx="{5 + c * 7 + (r % 2) * 3.5}" cy="{5 + r * 5.5}" r="1.3" fill="#FFFFFF"/>' for r in range(5) for c in range(5)),
    "Australia": '<rect width="90" height="60" fill="#00247D"/><path d="M0 0 L40 30 M40 0 L0 30" stroke="#FFFFFF" stroke-width="6"/>'
    '<path d="M20 0 V30 M0 15 H40" stroke="#FFFFFF" stroke-width="9"/><path d="M20 0 V30 M0 15 H40" stroke="#CF142B" stroke-width="5"/>'
    + "".join(f'<polygon points="{star_points(x, y, r, r * 0.45, 7)}" fill="#FFFFFF"/>' for x, y, r in ((20, 46, 7), (68, 14, 4), (78, 30, 4), (68, 48, 4), (58, 28, 4))),
    "England": '<rect width="90" height="60" fill="#FFFFFF"/><path d="M45 0 V60 M0 30 H90" stroke="#CE1124" stroke-width="12"/>',
    "Russia": _h3("#FFFFFF", "#0039A6", "#D52B1E"),
    "Indonesia": '<rect width="90" height="30" fill="#CE1126"/><rect y="30" width="90" height="30" fill="#FFFFFF"/>',
    "Japan": '<rect width="90" height="60" fill="#FFFFFF"/><circle cx="45" cy="30" r="17" fill="#BC002D"/>',
    "Brazil": '<rect width="90" height="60" fill="#009C3B"/><polygon points="45,6 84,30 45,54 6,30" fill="#FFDF00"/>'
    '<circle cx="45" cy="30" r="13" fill="#002776"/>',
    "France": _v3("#0055A4", "#FFFFFF", "#EF4135"),
    "Canada": '<rect width="90" height="60" fill="#FFFFFF"/><rect width="22" height="60" fill="#D52B1E"/><rect x="68" width="22" height="60" fill="#D52B1E"/>'
    '<path d="M45 12 L49 22 L55 19 L53 31 L60 28 L58 35 L49 37 L50 46 H40 L41 37 L32 35 L30 28 L37 31 L35 19 L41 22 Z" fill="#D52B1E"/>',
    "Germany": _h3("#000000", "#DD0000", "#FFCE00"),
}
