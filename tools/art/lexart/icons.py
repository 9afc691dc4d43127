"""Glyphs drawn in a 100x100 box; they take the fill of the group that places them."""
import math

from .svg import star_points


def gear():
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append(f'<rect x="42" y="6" width="16" height="22" rx="4" transform="rotate({a} 50 50)"/>')
    return (
        "".join(teeth)
        + '<circle cx="50" cy="50" r="30"/><circle cx="50" cy="50" r="12" fill="#000" fill-opacity="0.28"/>'
    )


def back_arrow():
    return '<path d="M44 16 L10 50 L44 84 L44 64 L86 64 Q92 64 92 58 L92 42 Q92 36 86 36 L44 36 Z" stroke-linejoin="round"/>'


def trophy():
    return (
        '<path d="M26 12 H74 V36 Q74 62 50 66 Q26 62 26 36 Z"/>'
        '<path d="M26 20 H12 Q10 42 30 48" fill="none" stroke="currentColor" stroke-width="7"/>'
        '<path d="M74 20 H88 Q90 42 70 48" fill="none" stroke="currentColor" stroke-width="7"/>'
        '<rect x="44" y="64" width="12" height="14"/><rect x="30" y="78" width="40" height="12" rx="4"/>'
        f'<polygon points="{star_points(50, 34, 12, 5)}" fill="#000" fill-opacity="0.22"/>'
    )


def calendar():
    return (
        '<rect x="10" y="18" width="80" height="72" rx="12"/>'
        '<rect x="10" y="18" width="80" height="22" rx="10" fill="#000" fill-opacity="0.22"/>'
        '<rect x="26" y="8" width="10" height="20" rx="5"/><rect x="64" y="8" width="10" height="20" rx="5"/>'
        + "".join(
            f'<rect x="{20 + c * 22}" y="{48 + r * 18}" width="14" height="11" rx="3" fill="#000" fill-opacity="0.2"/>'
            for r in range(2)
            for c in range(3)
        )
    )


def bulb():
    return (
        '<path d="M50 6 Q80 6 82 36 Q82 52 66 64 L64 72 H36 L34 64 Q18 52 18 36 Q20 6 50 6 Z"/>'
        '<rect x="36" y="76" width="28" height="8" rx="3"/><rect x="40" y="87" width="20" height="8" rx="4"/>'
        '<path d="M36 30 Q40 18 52 16" fill="none" stroke="#000" stroke-opacity="0.18" stroke-width="6" stroke-linecap="round"/>'
    )


def shuffle():
    return (
        '<path d="M50 14 A36 36 0 0 1 86 50" fill="none" stroke="currentColor" stroke-width="13" stroke-linecap="round"/>'
        '<polygon points="72,50 100,50 86,70"/>'
        '<path d="M50 86 A36 36 0 0 1 14 50" fill="none" stroke="currentColor" stroke-width="13" stroke-linecap="round"/>'
        '<polygon points="28,50 0,50 14,30"/>'
    )


def letter(ch, size=78, y=80):
    return (
        f'<text x="50" y="{y}" font-family="League Spartan" font-weight="bold" font-size="{size}" '
        f'text-anchor="middle">{ch}</text>'
    )


def star(ro=46, ri=20):
    return f'<polygon points="{star_points(50, 52, ro, ri)}" stroke-linejoin="round"/>'


def video():
    return (
        '<rect x="6" y="24" width="62" height="52" rx="12"/>'
        '<polygon points="72,42 94,28 94,72 72,58"/>'
        '<polygon points="28,38 28,62 48,50" fill="#000" fill-opacity="0.25"/>'
    )


def flag():
    return (
        '<rect x="16" y="8" width="9" height="86" rx="4"/>'
        '<path d="M25 12 Q45 4 60 14 Q74 22 88 14 V56 Q74 64 60 56 Q45 46 25 54 Z"/>'
    )


def share():
    return (
        '<path d="M30 50 L70 24 M30 50 L70 76" stroke="currentColor" stroke-width="9"/>'
        '<circle cx="28" cy="50" r="15"/><circle cx="72" cy="24" r="15"/><circle cx="72" cy="76" r="15"/>'
    )


def person():
    return '<circle cx="50" cy="30" r="20"/><path d="M12 92 Q12 56 50 56 Q88 56 88 92 Z"/>'


def info():
    return '<circle cx="50" cy="20" r="10"/><rect x="40" y="38" width="20" height="52" rx="8"/>'


def podium():
    return (
        '<rect x="36" y="34" width="28" height="60" rx="4"/>'
        '<rect x="6" y="54" width="28" height="40" rx="4"/><rect x="66" y="64" width="28" height="30" rx="4"/>'
        f'<polygon points="{star_points(50, 16, 14, 6)}"/>'
    )


def speaker():
    return (
        '<path d="M10 36 H30 L56 14 V86 L30 64 H10 Z" stroke-linejoin="round"/>'
        '<path d="M66 32 Q78 50 66 68" fill="none" stroke="currentColor" stroke-width="8" stroke-linecap="round"/>'
        '<path d="M76 20 Q98 50 76 80" fill="none" stroke="currentColor" stroke-width="8" stroke-linecap="round"/>'
    )


def speech():
    # A speech bubble with sound waves: "the word is said aloud".
    return (
        '<path d="M10 14 H72 Q80 14 80 22 V58 Q80 66 72 66 H40 L22 84 V66 H18 Q10 66 10 58 V22 Q10 14 18 14 Z" '
        'stroke-linejoin="round"/>'
        '<g fill="none" stroke="#000" stroke-opacity="0.28" stroke-width="7" stroke-linecap="round">'
        '<path d="M28 40 V40 M40 30 V50 M52 24 V56 M64 34 V46"/></g>'
        '<path d="M86 26 Q96 40 86 54" fill="none" stroke="currentColor" stroke-width="7" stroke-linecap="round"/>'
    )


def music():
    return (
        '<path d="M36 18 L86 8 V70" fill="none" stroke="currentColor" stroke-width="10" stroke-linejoin="round"/>'
        '<rect x="31" y="18" width="10" height="58"/>'
        '<ellipse cx="26" cy="78" rx="16" ry="12"/><ellipse cx="72" cy="72" rx="16" ry="12"/>'
    )


def bell():
    return (
        '<path d="M50 10 Q76 10 78 42 L80 66 L90 78 H10 L20 66 L22 42 Q24 10 50 10 Z"/>'
        '<circle cx="50" cy="86" r="10"/>'
    )


def text_size():
    return (
        '<text x="34" y="86" font-family="League Spartan" font-weight="bold" font-size="84" '
        'text-anchor="middle">A</text>'
        '<text x="78" y="86" font-family="League Spartan" font-weight="bold" font-size="50" '
        'text-anchor="middle">A</text>'
    )


def contrast():
    return (
        '<circle cx="50" cy="50" r="40" fill="none" stroke="currentColor" stroke-width="9"/>'
        '<path d="M50 14 A36 36 0 0 1 50 86 Z"/>'
    )


def calm_motion():
    # A resting wave: motion kept low and still.
    return (
        '<path d="M8 40 Q29 24 50 40 T92 40" fill="none" stroke="currentColor" stroke-width="9" '
        'stroke-linecap="round"/>'
        '<path d="M8 66 H92" fill="none" stroke="currentColor" stroke-width="9" stroke-linecap="round"/>'
    )


def globe():
    return (
        '<circle cx="50" cy="50" r="42"/>'
        '<g fill="none" stroke="#000" stroke-opacity="0.25" stroke-width="5">'
        '<ellipse cx="50" cy="50" rx="18" ry="42"/><path d="M8 50 H92 M16 28 H84 M16 72 H84"/></g>'
    )


def question():
    return (
        '<path d="M28 34 Q28 10 52 10 Q76 10 76 32 Q76 46 60 54 Q54 58 54 66 V70 H42 V62 Q42 50 56 42 '
        'Q64 38 64 32 Q64 22 52 22 Q40 22 40 34 Z"/><circle cx="48" cy="86" r="9"/>'
    )


def envelope():
    return (
        '<rect x="8" y="22" width="84" height="58" rx="10"/>'
        '<path d="M12 28 L50 58 L88 28" fill="none" stroke="#000" stroke-opacity="0.25" stroke-width="7" '
        'stroke-linejoin="round"/>'
    )


def lock():
    return (
        '<path d="M28 44 V32 Q28 10 50 10 Q72 10 72 32 V44" fill="none" stroke="currentColor" stroke-width="11"/>'
        '<rect x="16" y="42" width="68" height="50" rx="12"/>'
        '<circle cx="50" cy="62" r="7" fill="#000" fill-opacity="0.3"/>'
        '<rect x="46" y="64" width="8" height="16" rx="3" fill="#000" fill-opacity="0.3"/>'
    )


def check():
    return '<path d="M12 52 L38 78 L90 22" fill="none" stroke="currentColor" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'


def cross():
    return (
        '<path d="M22 22 L78 78 M78 22 L22 78" fill="none" stroke="currentColor" stroke-width="16" '
        'stroke-linecap="round"/>'
    )


def chevron_up():
    return '<path d="M14 68 L50 30 L86 68" fill="none" stroke="currentColor" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'


def play():
    return '<path d="M30 14 Q30 8 36 11 L86 44 Q92 50 86 56 L36 89 Q30 92 30 86 Z" stroke-linejoin="round"/>'


def gift():
    return (
        '<rect x="10" y="40" width="80" height="52" rx="8"/><rect x="4" y="28" width="92" height="18" rx="6"/>'
        '<rect x="44" y="28" width="12" height="64" fill="#000" fill-opacity="0.22"/>'
        '<path d="M50 28 Q30 4 22 18 Q18 28 50 28 Q82 28 78 18 Q70 4 50 28 Z"/>'
    )


def crown():
    return (
        '<path d="M10 78 L6 26 L30 46 L50 14 L70 46 L94 26 L90 78 Z" stroke-linejoin="round"/>'
        '<rect x="10" y="80" width="80" height="12" rx="5"/>'
    )


def bolt():
    return '<polygon points="58,4 18,56 44,56 36,96 82,40 56,40" stroke-linejoin="round"/>'


def smile():
    return (
        '<circle cx="50" cy="50" r="44"/>'
        '<g fill="#000" fill-opacity="0.35"><circle cx="34" cy="40" r="7"/><circle cx="66" cy="40" r="7"/></g>'
        '<path d="M28 58 Q50 82 72 58" fill="none" stroke="#000" stroke-opacity="0.35" stroke-width="8" '
        'stroke-linecap="round"/>'
    )


def sparkle(cx=50, cy=50, r=46):
    k = r * 0.22
    return (
        f'<path d="M{cx} {cy - r} Q{cx + k} {cy - k} {cx + r} {cy} Q{cx + k} {cy + k} {cx} {cy + r} '
        f'Q{cx - k} {cy + k} {cx - r} {cy} Q{cx - k} {cy - k} {cx} {cy - r} Z"/>'
    )


def pin():
    return '<path d="M50 96 Q18 58 18 38 Q18 6 50 6 Q82 6 82 38 Q82 58 50 96 Z"/>'


def rays(n=16, r=50, w=9):
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n)
        b = math.radians(i * 360 / n + w)
        out.append(
            f'<polygon points="50,50 {50 + r * math.cos(a):.2f},{50 + r * math.sin(a):.2f} '
            f'{50 + r * math.cos(b):.2f},{50 + r * math.sin(b):.2f}"/>'
        )
    return "".join(out)


def hand():
    """A pointing hand, index finger up, seen from the back."""
    return (
        '<path d="M40 8 Q48 2 54 8 Q58 12 58 20 V46 Q64 40 70 44 Q74 46 74 52 Q80 46 86 50 Q90 54 90 60 '
        'V72 Q90 96 64 98 H48 Q30 98 22 82 L10 60 Q6 52 12 48 Q18 44 24 50 L34 62 V20 Q34 12 40 8 Z" '
        'stroke="#5A2A1A" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M58 46 V62 M74 52 V64" stroke="#5A2A1A" stroke-width="3" stroke-linecap="round" fill="none"/>'
    )


def cloud():
    return (
        '<path d="M24 78 Q4 78 4 60 Q4 44 22 42 Q24 20 46 18 Q64 16 72 32 Q96 30 96 54 Q96 78 72 78 Z"/>'
        '<path d="M50 68 V44 M38 54 L50 42 L62 54" stroke="#214F9E" stroke-width="7" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
    )


def calendar_star():
    """The daily puzzle: a calendar page with a star for the day's level."""
    return (
        '<rect x="10" y="18" width="80" height="72" rx="12"/>'
        '<rect x="10" y="18" width="80" height="22" rx="10" fill="#000" fill-opacity="0.22"/>'
        '<rect x="26" y="8" width="10" height="20" rx="5"/><rect x="64" y="8" width="10" height="20" rx="5"/>'
        f'<polygon points="{star_points(50, 64, 21, 9)}" fill="#000" fill-opacity="0.28"/>'
    )
