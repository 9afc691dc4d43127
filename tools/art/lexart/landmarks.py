"""Landmark and landscape silhouettes. Each draws around a base point (0, 0) with y growing downwards,
so shapes rise into negative y. `c` is the silhouette colour, `hi` a lighter accent for windows and edges."""
import math


def lattice_tower(c, hi):
    return (
        f'<path d="M-70 0 Q-30 -80 -10 -200 L-6 -250 L6 -250 L10 -200 Q30 -80 70 0 H42 Q20 -50 0 -52 Q-20 -50 -42 0 Z" fill="{c}"/>'
        f'<rect x="-34" y="-92" width="68" height="10" rx="3" fill="{c}"/><rect x="-20" y="-170" width="40" height="8" fill="{c}"/>'
        f'<rect x="-2" y="-275" width="4" height="30" fill="{c}"/>'
    )


def clock_tower(c, hi):
    return (
        f'<rect x="-26" y="-200" width="52" height="200" fill="{c}"/><rect x="-32" y="-150" width="64" height="10" fill="{c}"/>'
        f'<polygon points="-30,-200 30,-200 0,-265" fill="{c}"/><rect x="-2" y="-285" width="4" height="24" fill="{c}"/>'
        f'<circle cx="0" cy="-176" r="16" fill="{hi}"/><path d="M0 -176 V-188 M0 -176 H9" stroke="{c}" stroke-width="3"/>'
        f'<rect x="-110" y="-70" width="220" height="70" fill="{c}"/>'
        + "".join(f'<rect x="{x}" y="-58" width="10" height="22" rx="5" fill="{hi}" opacity="0.6"/>' for x in range(-100, 100, 24))
    )


def onion_domes(c, hi):
    def dome(x, base, r, h):
        return (
            f'<rect x="{x - r * 0.7}" y="{base}" width="{r * 1.4}" height="{-base}" fill="{c}"/>'
            f'<path d="M{x - r} {base} Q{x - r * 1.2} {base - h * 0.6} {x} {base - h} Q{x + r * 1.2} {base - h * 0.6} {x + r} {base} Z" fill="{c}"/>'
            f'<rect x="{x - 1.5}" y="{base - h - 18}" width="3" height="20" fill="{c}"/>'
        )

    return (
        dome(0, -120, 30, 90) + dome(-60, -80, 22, 60) + dome(60, -80, 22, 60) + dome(-105, -50, 16, 44)
        + dome(105, -50, 16, 44) + f'<rect x="-125" y="-40" width="250" height="40" fill="{c}"/>'
    )


def opera_sails(c, hi):
    out = ""
    for x, h, w in ((-90, 90, 70), (-30, 130, 90), (40, 110, 80), (100, 70, 56)):
        out += f'<path d="M{x - w / 2} 0 Q{x - w * 0.3} {-h} {x + w / 2} {-h} Q{x + w * 0.1} {-h * 0.5} {x + w / 2} 0 Z" fill="{hi}" stroke="{c}" stroke-width="4"/>'
    return out + f'<rect x="-150" y="-14" width="300" height="14" fill="{c}"/>'


def pagoda(c, hi):
    out = ""
    w = 130
    y = 0
    for i in range(5):
        out += f'<rect x="{-w * 0.32}" y="{y - 34}" width="{w * 0.64}" height="34" fill="{c}"/>'
        out += f'<path d="M{-w / 2 - 14} {y - 34} Q0 {y - 48} {w / 2 + 14} {y - 34} L{w / 2 - 10} {y - 44} H{-w / 2 + 10} Z" fill="{c}"/>'
        y -= 44
        w *= 0.84
    return out + f'<rect x="-2" y="{y - 40}" width="4" height="42" fill="{c}"/>'


def torii(c, hi):
    return (
        f'<rect x="-70" y="-170" width="18" height="170" fill="{c}"/><rect x="52" y="-170" width="18" height="170" fill="{c}"/>'
        f'<path d="M-110 -185 Q0 -200 110 -185 L104 -170 H-104 Z" fill="{c}"/><rect x="-86" y="-148" width="172" height="14" fill="{c}"/>'
        f'<rect x="-7" y="-170" width="14" height="24" fill="{c}"/>'
    )


def domed_palace(c, hi, minarets=True):
    out = (
        f'<rect x="-110" y="-90" width="220" height="90" fill="{c}"/>'
        f'<path d="M-55 -90 Q-70 -160 0 -190 Q70 -160 55 -90 Z" fill="{c}"/><rect x="-2" y="-215" width="4" height="28" fill="{c}"/>'
        f'<path d="M-24 0 V-50 Q0 -80 24 -50 V0 Z" fill="{hi}" opacity="0.55"/>'
    )
    for x in (-90, 90):
        out += f'<path d="M{x - 20} -90 Q{x - 22} -120 {x} -130 Q{x + 22} -120 {x + 20} -90 Z" fill="{c}"/>'
    if minarets:
        for x in (-140, 140):
            out += f'<rect x="{x - 8}" y="-170" width="16" height="170" fill="{c}"/><path d="M{x - 11} -170 Q{x} -195 {x + 11} -170 Z" fill="{c}"/>'
    return out


def gopuram(c, hi):
    out = ""
    w, y = 220, 0
    for i in range(8):
        out += f'<rect x="{-w / 2}" y="{y - 30}" width="{w}" height="30" fill="{c}"/>'
        out += "".join(f'<rect x="{-w / 2 + 8 + k * 16}" y="{y - 22}" width="6" height="13" fill="{hi}" opacity="0.5"/>' for k in range(int((w - 10) / 16)))
        y -= 30
        w -= 20
    out += f'<path d="M{-w / 2 - 10} {y} Q0 {y - 50} {w / 2 + 10} {y} Z" fill="{c}"/>'
    return out + "".join(f'<rect x="{x}" y="{y - 40}" width="5" height="22" rx="2" fill="{c}"/>' for x in (-30, -2, 26))


def curved_temple(c, hi):
    return (
        f'<path d="M-50 0 V-60 Q-52 -170 0 -220 Q52 -170 50 -60 V0 Z" fill="{c}"/>'
        f'<circle cx="0" cy="-226" r="12" fill="{c}"/><rect x="-2" y="-260" width="4" height="30" fill="{c}"/>'
        f'<path d="M-110 0 V-50 Q-90 -100 -60 -110 V0 Z M110 0 V-50 Q90 -100 60 -110 V0 Z" fill="{c}"/>'
        + "".join(f'<path d="M-44 {-70 - k * 30} Q0 {-80 - k * 30} 44 {-70 - k * 30}" stroke="{hi}" stroke-width="3" fill="none" opacity="0.5"/>' for k in range(4))
    )


def arch_gate(c, hi):
    return (
        f'<path d="M-90 0 V-190 H90 V0 H40 V-90 Q0 -150 -40 -90 V0 Z" fill="{c}"/>'
        f'<rect x="-100" y="-205" width="200" height="20" fill="{c}"/><rect x="-60" y="-225" width="120" height="22" fill="{c}"/>'
        f'<rect x="-90" y="-170" width="180" height="6" fill="{hi}" opacity="0.5"/>'
    )


def fort(c, hi):
    out = f'<rect x="-150" y="-90" width="300" height="90" fill="{c}"/>'
    out += "".join(f'<rect x="{x}" y="-104" width="14" height="16" fill="{c}"/>' for x in range(-150, 150, 24))
    for x, h in ((-120, 150), (0, 180), (120, 150)):
        out += f'<rect x="{x - 24}" y="{-h}" width="48" height="{h}" fill="{c}"/>'
        out += f'<path d="M{x - 30} {-h} Q{x} {-h - 46} {x + 30} {-h} Z" fill="{c}"/>'
        out += f'<path d="M{x - 8} {-h + 50} V{-h + 30} Q{x} {-h + 20} {x + 8} {-h + 30} V{-h + 50} Z" fill="{hi}" opacity="0.55"/>'
    return out


def skyscrapers(c, hi):
    out = ""
    blocks = [(-150, 34, 110), (-112, 40, 170), (-68, 30, 130), (-34, 44, 230), (14, 36, 190), (54, 30, 150), (88, 42, 210), (134, 30, 120)]
    for x, w, h in blocks:
        out += f'<rect x="{x}" y="{-h}" width="{w}" height="{h}" fill="{c}"/>'
        for yy in range(-h + 12, -10, 20):
            for xx in range(x + 6, x + w - 8, 12):
                if (xx * 7 + yy * 3) % 5 < 3:
                    out += f'<rect x="{xx}" y="{yy}" width="6" height="9" fill="{hi}" opacity="0.55"/>'
    return out + f'<rect x="-13" y="-262" width="4" height="34" fill="{c}"/>'


def needle_tower(c, hi):
    return (
        f'<polygon points="-14,0 14,0 6,-200 -6,-200" fill="{c}"/>'
        f'<ellipse cx="0" cy="-200" rx="30" ry="16" fill="{c}"/><rect x="-3" y="-290" width="6" height="90" fill="{c}"/>'
        f'<ellipse cx="0" cy="-205" rx="24" ry="5" fill="{hi}" opacity="0.6"/>'
        + skyscrapers_low(c, hi)
    )


def skyscrapers_low(c, hi):
    out = ""
    for x, w, h in ((-150, 40, 70), (-104, 50, 100), (-46, 26, 60), (30, 44, 90), (80, 36, 120), (122, 34, 70)):
        out += f'<rect x="{x}" y="{-h}" width="{w}" height="{h}" fill="{c}"/>'
    return out


def statue(c, hi):
    return (
        f'<rect x="-60" y="-40" width="120" height="40" fill="{c}"/><polygon points="-40,-40 40,-40 26,-90 -26,-90" fill="{c}"/>'
        f'<path d="M-18 -90 Q-24 -150 -12 -190 Q0 -200 12 -190 Q22 -150 18 -90 Z" fill="{c}"/>'
        f'<circle cx="0" cy="-202" r="13" fill="{c}"/><path d="M10 -186 L30 -250 L38 -248 L20 -184 Z" fill="{c}"/>'
        f'<path d="M26 -262 Q34 -280 40 -262 Z" fill="{hi}"/>'
    )


def summit_figure(c, hi):
    return (
        mountain_body(c, 0, 320, 150)
        + f'<rect x="-5" y="-200" width="10" height="54" fill="{c}"/><rect x="-34" y="-190" width="68" height="9" rx="4" fill="{c}"/>'
        f'<circle cx="0" cy="-206" r="7" fill="{c}"/>'
    )


def mountain_body(c, x, w, h, snow=None):
    out = f'<path d="M{x - w / 2} 0 L{x - w * 0.1} {-h * 0.92} Q{x} {-h} {x + w * 0.1} {-h * 0.92} L{x + w / 2} 0 Z" fill="{c}"/>'
    if snow:
        out += f'<path d="M{x - w * 0.19} {-h * 0.6} L{x - w * 0.1} {-h * 0.92} Q{x} {-h} {x + w * 0.1} {-h * 0.92} L{x + w * 0.19} {-h * 0.6} L{x + w * 0.08} {-h * 0.66} L{x} {-h * 0.58} L{x - w * 0.08} {-h * 0.66} Z" fill="{snow}"/>'
    return out


def snow_peak(c, hi):
    return mountain_body(c, 0, 420, 230, "#FFFFFF") + mountain_body(c, -150, 220, 120) + mountain_body(c, 160, 200, 110)


def volcano(c, hi):
    return (
        f'<path d="M-220 0 L-40 -190 H40 L220 0 Z" fill="{c}"/>'
        f'<path d="M-30 -200 Q-60 -250 -20 -270 Q0 -300 30 -270 Q70 -250 30 -200 Z" fill="{hi}" opacity="0.7"/>'
    )


def monolith(c, hi):
    return f'<path d="M-190 0 Q-180 -70 -120 -100 Q0 -118 120 -100 Q180 -70 190 0 Z" fill="{c}"/>' + "".join(
        f'<path d="M{x} -96 Q{x + 6} -50 {x - 4} 0" stroke="{hi}" stroke-width="4" fill="none" opacity="0.4"/>' for x in (-90, -20, 60, 120))


def mesas(c, hi):
    return (
        f'<path d="M-230 0 V-120 L-200 -140 H-110 L-90 -120 V-60 H-40 V-170 L-20 -190 H70 L90 -170 V0 Z" fill="{c}"/>'
        f'<path d="M100 0 V-90 L120 -104 H200 L220 -90 V0 Z" fill="{c}"/>'
        + "".join(f'<rect x="-230" y="{-y}" width="460" height="4" fill="{hi}" opacity="0.35"/>' for y in (40, 80, 130))
    )


def suspension_bridge(c, hi):
    hangers = ""
    for x in range(-112, 120, 16):
        top = -60 - 145 * (x / 129) ** 2
        hangers += f'<rect x="{x - 1}" y="{top:.1f}" width="2" height="{-40 - top:.1f}" fill="{c}"/>'
    return (
        f'<rect x="-250" y="-40" width="500" height="12" fill="{c}"/>'
        f'<rect x="-140" y="-210" width="22" height="210" fill="{c}"/><rect x="118" y="-210" width="22" height="210" fill="{c}"/>'
        f'<path d="M-250 -110 Q-190 -130 -129 -205 Q0 85 129 -205 Q190 -130 250 -110" stroke="{c}" stroke-width="6" fill="none"/>'
        + hangers
    )


def lighthouse(c, hi):
    return (
        f'<polygon points="-30,0 30,0 18,-180 -18,-180" fill="{c}"/>'
        f'<rect x="-24" y="-200" width="48" height="20" fill="{c}"/><rect x="-16" y="-228" width="32" height="28" fill="{hi}"/>'
        f'<path d="M-22 -228 Q0 -256 22 -228 Z" fill="{c}"/>'
        f'<polygon points="16,-214 220,-260 220,-170" fill="{hi}" opacity="0.3"/>'
        + "".join(f'<rect x="-27" y="{-40 - k * 50}" width="54" height="14" fill="{hi}" opacity="0.5"/>' for k in range(3))
    )


def castle(c, hi):
    out = f'<rect x="-100" y="-110" width="200" height="110" fill="{c}"/>'
    for x, h, w in ((-110, 170, 36), (-40, 220, 40), (40, 180, 34), (110, 150, 30)):
        out += f'<rect x="{x - w / 2}" y="{-h}" width="{w}" height="{h}" fill="{c}"/>'
        out += f'<polygon points="{x - w / 2 - 6},{-h} {x + w / 2 + 6},{-h} {x},{-h - 60}" fill="{c}"/>'
        out += f'<rect x="{x - 5}" y="{-h + 30}" width="10" height="18" rx="5" fill="{hi}" opacity="0.6"/>'
    return out


def twin_spires(c, hi):
    out = f'<rect x="-90" y="-120" width="180" height="120" fill="{c}"/><path d="M-30 0 V-80 Q0 -120 30 -80 V0 Z" fill="{hi}" opacity="0.5"/>'
    for x in (-60, 60):
        out += f'<rect x="{x - 26}" y="-210" width="52" height="210" fill="{c}"/><polygon points="{x - 26},-210 {x + 26},-210 {x},-300" fill="{c}"/>'
        out += f'<path d="M{x - 8} -130 V-170 Q{x} -182 {x + 8} -170 V-130 Z" fill="{hi}" opacity="0.55"/>'
    return out


def column_gate(c, hi):
    out = f'<rect x="-140" y="-160" width="280" height="30" fill="{c}"/><rect x="-110" y="-186" width="220" height="28" fill="{c}"/>'
    out += "".join(f'<rect x="{x - 9}" y="-130" width="18" height="130" fill="{c}"/>' for x in range(-125, 130, 50))
    out += f'<path d="M-30 -186 L-20 -214 H20 L30 -186 Z" fill="{c}"/>'
    return out


def stupa(c, hi):
    return (
        f'<rect x="-150" y="-30" width="300" height="30" fill="{c}"/><rect x="-120" y="-56" width="240" height="28" fill="{c}"/>'
        f'<path d="M-100 -56 Q-100 -170 0 -170 Q100 -170 100 -56 Z" fill="{c}"/><rect x="-24" y="-192" width="48" height="24" fill="{c}"/>'
        f'<rect x="-4" y="-240" width="8" height="50" fill="{c}"/>'
        + "".join(f'<rect x="-20" y="{-200 - k * 12}" width="40" height="5" fill="{c}"/>' for k in range(3))
    )


def step_pyramid(c, hi):
    out = ""
    w, y = 360, 0
    for i in range(6):
        out += f'<rect x="{-w / 2}" y="{y - 26}" width="{w}" height="26" fill="{c}"/>'
        out += "".join(f'<path d="M{x - 7} {y - 26} Q{x} {y - 40} {x + 7} {y - 26} Z" fill="{c}"/>' for x in range(int(-w / 2) + 14, int(w / 2) - 6, 28))
        y -= 26
        w -= 50
    return out + f'<path d="M-30 {y} Q0 {y - 60} 30 {y} Z" fill="{c}"/><rect x="-3" y="{y - 80}" width="6" height="26" fill="{c}"/>'


def four_minarets(c, hi):
    out = f'<rect x="-90" y="-130" width="180" height="130" fill="{c}"/><path d="M-50 0 V-70 Q0 -130 50 -70 V0 Z" fill="{hi}" opacity="0.55"/>'
    for x in (-90, 90):
        out += f'<rect x="{x - 12}" y="-240" width="24" height="240" fill="{c}"/><path d="M{x - 16} -240 Q{x} -270 {x + 16} -240 Z" fill="{c}"/>'
        out += "".join(f'<rect x="{x - 18}" y="{-150 - k * 40}" width="36" height="8" fill="{c}"/>' for k in range(2))
    return out + f'<path d="M-40 -130 Q0 -170 40 -130 Z" fill="{c}"/>'


def capitol(c, hi):
    out = f'<rect x="-160" y="-70" width="320" height="70" fill="{c}"/><rect x="-60" y="-110" width="120" height="44" fill="{c}"/>'
    out += f'<path d="M-52 -110 Q-50 -190 0 -196 Q50 -190 52 -110 Z" fill="{c}"/><rect x="-10" y="-230" width="20" height="36" fill="{c}"/>'
    out += "".join(f'<rect x="{x}" y="-62" width="8" height="50" fill="{hi}" opacity="0.45"/>' for x in range(-150, 150, 22))
    return out


def windmill(c, hi):
    return (
        f'<polygon points="-36,0 36,0 22,-150 -22,-150" fill="{c}"/><path d="M-26 -150 Q0 -186 26 -150 Z" fill="{c}"/>'
        + "".join(f'<rect x="-7" y="-300" width="14" height="140" fill="{c}" transform="rotate({a} 0 -160)"/>' for a in (20, 110))
        + f'<circle cx="0" cy="-160" r="10" fill="{hi}"/>'
    )


# Landscapes: mostly drawn in the foreground layer; these add the focal shape.
def palms(c, hi):
    return palm(-90, 0, 1.2, c) + palm(40, 0, 0.9, c) + palm(130, 0, 1.05, c) + houseboat(c, hi)


def palm(x, y, s, c):
    trunk = f'<path d="M{x} {y} Q{x + 10 * s} {y - 80 * s} {x + 30 * s} {y - 160 * s}" stroke="{c}" stroke-width="{9 * s}" fill="none" stroke-linecap="round"/>'
    tx, ty = x + 30 * s, y - 160 * s
    leaves = ""
    for a in (-170, -130, -90, -50, -10, 30):
        r = math.radians(a)
        ex, ey = tx + 70 * s * math.cos(r), ty + 50 * s * math.sin(r) + 26 * s
        mx, my = tx + 40 * s * math.cos(r), ty + 40 * s * math.sin(r) - 14 * s
        leaves += f'<path d="M{tx} {ty} Q{mx} {my} {ex} {ey} Q{mx} {my + 14 * s} {tx} {ty} Z" fill="{c}"/>'
    return trunk + leaves


def houseboat(c, hi):
    return f'<path d="M-40 -2 H90 Q80 14 60 16 H-20 Q-36 14 -40 -2 Z" fill="{c}"/><path d="M-20 -2 Q25 -40 70 -2 Z" fill="{c}"/>'


def tea_hills(c, hi):
    """Rolling hills planted in rows: tea gardens, vineyards, lavender."""
    out = (
        f'<path d="M-240 0 V-120 Q-150 -170 -40 -140 Q60 -112 140 -160 Q200 -186 240 -150 V0 Z" fill="{c}" opacity="0.7"/>'
        f'<path d="M-240 0 V-70 Q-110 -120 30 -84 Q150 -56 240 -96 V0 Z" fill="{c}"/>'
    )
    for k in range(1, 6):
        f = k / 6
        out += (
            f'<path d="M-240 {-70 * (1 - f):.0f} Q-110 {-120 * (1 - f):.0f} 30 {-84 * (1 - f):.0f} Q150 {-56 * (1 - f):.0f} 240 {-96 * (1 - f):.0f}" '
            f'stroke="{hi}" stroke-width="6" stroke-dasharray="12 7" fill="none" opacity="0.55" stroke-linecap="round"/>'
        )
    for k in range(1, 4):
        f = k / 4
        out += (
            f'<path d="M-240 {-120 + 50 * f:.0f} Q-150 {-170 + 60 * f:.0f} -40 {-140 + 50 * f:.0f} Q60 {-112 + 40 * f:.0f} 140 {-160 + 60 * f:.0f} Q200 {-186 + 60 * f:.0f} 240 {-150 + 50 * f:.0f}" '
            f'stroke="{hi}" stroke-width="4" stroke-dasharray="9 6" fill="none" opacity="0.35"/>'
        )
    return out + palm(180, -60, 0.55, c)


def dunes_camel(c, hi):
    return (
        f'<path d="M-240 0 Q-140 -90 -20 -40 Q80 -110 240 -30 V0 Z" fill="{c}" opacity="0.85"/>'
        f'<path d="M40 -70 q10 -30 26 -10 q10 -24 24 0 h14 l10 -18 l8 4 l-8 26 v30 h-6 v-26 h-40 v26 h-6 z" fill="{c}"/>'
        + fort(c, hi).replace("<rect", '<rect transform="translate(-120,-40) scale(0.45)"').replace("<path", '<path transform="translate(-120,-40) scale(0.45)"')
    )


def pine_lake(c, hi):
    out = mountain_body(c, 60, 380, 200, "#FFFFFF")
    for k, x in enumerate(range(-220, 230, 34)):
        h = 60 + (k * 37 % 50)
        out += f'<polygon points="{x - 16},0 {x + 16},0 {x},{-h}" fill="{c}"/>'
    return out


def waterfall(c, hi):
    return (
        f'<path d="M-240 0 V-150 Q-150 -190 -60 -170 V0 Z M60 0 V-170 Q150 -190 240 -150 V0 Z" fill="{c}"/>'
        f'<rect x="-60" y="-170" width="120" height="170" fill="{hi}" opacity="0.85"/>'
        + "".join(f'<rect x="{x}" y="-170" width="4" height="170" fill="#FFFFFF" opacity="0.6"/>' for x in range(-50, 60, 18))
    )


def rice_terraces(c, hi):
    out = ""
    for k in range(6):
        y = -k * 30
        out += f'<path d="M-240 {y} Q-120 {y - 40 - k * 6} 0 {y - 30} Q120 {y - 20 - k * 8} 240 {y - 40} V{y + 30} H-240 Z" fill="{c}" opacity="{0.55 + k * 0.07:.2f}"/>'
    return out + palm(150, -150, 0.7, c)


def canal_bridge(c, hi):
    """Gabled waterfront houses behind an arched bridge over the water."""
    out = ""
    for k, x in enumerate(range(-230, 230, 46)):
        h = 120 + (k * 37 % 50)
        out += f'<path d="M{x} -40 V{-h} L{x + 23} {-h - 30} L{x + 46} {-h} V-40 Z" fill="{c}"/>'
        for row in range(2):
            out += f'<rect x="{x + 10}" y="{-h + 14 + row * 34}" width="9" height="14" fill="{hi}" opacity="0.6"/>'
            out += f'<rect x="{x + 27}" y="{-h + 14 + row * 34}" width="9" height="14" fill="{hi}" opacity="0.6"/>'
    out += f'<path d="M-240 0 V-46 H240 V0 H150 Q90 -60 30 0 Z M-30 0 Q-90 -60 -150 0 Z" fill="{c}"/>'
    return out + f'<rect x="-240" y="-52" width="480" height="8" fill="{hi}" opacity="0.35"/>'


def stones(c, hi):
    """A ring of standing stones with lintels."""
    out = ""
    for x, h, w in ((-170, 110, 34), (-110, 130, 40), (-40, 140, 44), (40, 140, 44), (110, 130, 40), (170, 110, 34)):
        out += f'<rect x="{x - w / 2}" y="{-h}" width="{w}" height="{h}" rx="6" fill="{c}"/>'
    out += f'<rect x="-136" y="-146" width="66" height="20" rx="5" fill="{c}"/><rect x="-64" y="-156" width="128" height="20" rx="5" fill="{c}"/>'
    out += f'<rect x="70" y="-146" width="66" height="20" rx="5" fill="{c}"/>'
    return out + f'<rect x="-60" y="-70" width="30" height="70" rx="5" fill="{hi}" opacity="0.35"/>'


def japan_castle(c, hi):
    out = f'<path d="M-150 0 L-120 -70 H120 L150 0 Z" fill="{c}"/>'
    w, y = 200, -70
    for i in range(4):
        out += f'<rect x="{-w * 0.4}" y="{y - 36}" width="{w * 0.8}" height="36" fill="{c}"/>'
        out += f'<path d="M{-w / 2 - 12} {y - 32} Q0 {y - 50} {w / 2 + 12} {y - 32} L{w / 2 - 14} {y - 44} H{-w / 2 + 14} Z" fill="{c}"/>'
        out += "".join(f'<rect x="{-w * 0.3 + k * w * 0.15}" y="{y - 26}" width="{w * 0.06}" height="12" fill="{hi}" opacity="0.55"/>' for k in range(5))
        y -= 44
        w *= 0.8
    return out + f'<path d="M-30 {y - 6} Q0 {y - 30} 30 {y - 6} Z" fill="{c}"/>'


def gateway(c, hi):
    """A triumphal gate crowned with four small domed turrets."""
    out = (
        f'<path d="M-110 0 V-170 H110 V0 H44 V-80 Q0 -140 -44 -80 V0 Z" fill="{c}"/>'
        f'<rect x="-120" y="-184" width="240" height="16" fill="{c}"/>'
    )
    for x in (-96, -34, 34, 96):
        out += f'<rect x="{x - 12}" y="-214" width="24" height="32" fill="{c}"/><path d="M{x - 16} -214 Q{x} -244 {x + 16} -214 Z" fill="{c}"/>'
    return out + f'<path d="M-30 -184 Q0 -230 30 -184 Z" fill="{c}"/>' + "".join(
        f'<path d="M{x - 10} -110 V-140 Q{x} -152 {x + 10} -140 V-110 Z" fill="{hi}" opacity="0.5"/>' for x in (-80, 80))


def church_facade(c, hi):
    out = f'<rect x="-70" y="-150" width="140" height="150" fill="{c}"/><path d="M-70 -150 L0 -200 L70 -150 Z" fill="{c}"/>'
    for x in (-95, 95):
        out += f'<rect x="{x - 25}" y="-200" width="50" height="200" fill="{c}"/><path d="M{x - 28} -200 Q{x} -240 {x + 28} -200 Z" fill="{c}"/>'
        out += f'<path d="M{x - 9} -150 V-176 Q{x} -186 {x + 9} -176 V-150 Z" fill="{hi}" opacity="0.55"/>'
    return out + f'<path d="M-26 0 V-60 Q0 -92 26 -60 V0 Z" fill="{hi}" opacity="0.5"/><circle cx="0" cy="-118" r="16" fill="{hi}" opacity="0.5"/>'


def palace_wide(c, hi):
    out = f'<rect x="-200" y="-90" width="400" height="90" fill="{c}"/>'
    out += "".join(f'<path d="M{x - 12} -20 V-56 Q{x} -70 {x + 12} -56 V-20 Z" fill="{hi}" opacity="0.5"/>' for x in range(-180, 200, 40))
    out += f'<rect x="-36" y="-200" width="72" height="110" fill="{c}"/><path d="M-46 -200 Q-46 -260 0 -266 Q46 -260 46 -200 Z" fill="{c}"/>'
    out += f'<rect x="-2" y="-290" width="4" height="26" fill="{c}"/>'
    for x in (-190, -110, 110, 190):
        out += f'<rect x="{x - 14}" y="-140" width="28" height="50" fill="{c}"/><path d="M{x - 18} -140 Q{x} -170 {x + 18} -140 Z" fill="{c}"/>'
    return out


def rainforest(c, hi):
    out = ""
    for k, x in enumerate(range(-230, 240, 46)):
        h = 90 + (k * 53 % 60)
        out += f'<rect x="{x - 4}" y="{-h}" width="8" height="{h}" fill="{c}"/>'
        out += f'<ellipse cx="{x}" cy="{-h}" rx="{40 + k % 3 * 8}" ry="{28 + k % 2 * 8}" fill="{c}"/>'
    return out + palm(-150, 0, 0.8, c) + palm(160, 0, 0.7, c)


def sun_wheel(c, hi):
    """A stone temple with a great carved chariot wheel before it."""
    out = curved_temple(c, hi)
    spokes = "".join(
        f'<path d="M{-120 + 58 * math.cos(math.radians(a)):.1f} {-62 + 58 * math.sin(math.radians(a)):.1f} L-120 -62" '
        f'stroke="{c}" stroke-width="7"/>' for a in range(0, 360, 30))
    return (
        out + f'<circle cx="-120" cy="-62" r="62" fill="{hi}" opacity="0.9"/>'
        f'<circle cx="-120" cy="-62" r="62" fill="none" stroke="{c}" stroke-width="12"/>{spokes}'
        f'<circle cx="-120" cy="-62" r="14" fill="{c}"/>'
    )


# Australia's own sights, so none of its places borrows an American picture.
def truss_bridge(c, hi):
    # Brisbane's cantilever bridge: two steel diamonds of truss over the river, not a cable span.
    out = f'<rect x="-250" y="-46" width="500" height="12" fill="{c}"/>'
    for cx in (-95, 95):
        out += (f'<polygon points="{cx - 95},-46 {cx},-170 {cx + 95},-46 {cx},-80" fill="none" stroke="{c}" stroke-width="9"/>'
                f'<rect x="{cx - 7}" y="-170" width="14" height="170" fill="{c}"/>')
        for k in range(-4, 5):
            x = cx + k * 20
            top = -170 + abs(k) * 26
            out += f'<line x1="{x}" y1="-46" x2="{x}" y2="{top}" stroke="{c}" stroke-width="4"/>'
    return out


def parliament_flagpole(c, hi):
    # Canberra's Parliament House: a long low house under a four-legged flag mast.
    out = f'<path d="M-230 0 L-230 -38 Q0 -70 230 -38 L230 0 Z" fill="{c}"/>'
    out += "".join(f'<rect x="{x}" y="-34" width="10" height="26" fill="{hi}" opacity="0.45"/>' for x in range(-200, 200, 28))
    out += (f'<polygon points="-70,-40 0,-250 70,-40 52,-40 0,-200 -52,-40" fill="{c}"/>'
            f'<rect x="-3" y="-290" width="6" height="50" fill="{c}"/><rect x="3" y="-288" width="34" height="20" fill="{hi}" opacity="0.8"/>')
    return out


def arts_spire(c, hi):
    # Melbourne's Arts Centre: a lattice spire over a round hall, the river city behind.
    out = ""
    for x, w, h in [(-200, 40, 120), (-150, 36, 170), (120, 40, 150), (170, 34, 110)]:
        out += f'<rect x="{x}" y="{-h}" width="{w}" height="{h}" fill="{c}"/>'
    out += f'<path d="M-90 0 Q-90 -70 0 -76 Q90 -70 90 0 Z" fill="{c}"/>'
    out += f'<polygon points="-40,-70 0,-300 40,-70" fill="none" stroke="{c}" stroke-width="7"/>'
    for k in range(1, 9):
        y = -70 - k * 26
        half = 40 * (1 - k * 26 / 230)
        out += f'<line x1="{-half:.1f}" y1="{y}" x2="{half:.1f}" y2="{y - 20}" stroke="{c}" stroke-width="3"/>'
    return out + f'<rect x="-2" y="-330" width="4" height="34" fill="{c}"/>'


def bell_tower(c, hi):
    # Perth's bell tower: a tall glass spire leaning on its copper sails, by the water.
    return (
        f'<path d="M-40 0 L-30 -190 L0 -300 L30 -190 L40 0 Z" fill="{c}"/>'
        f'<path d="M-30 -190 Q-90 -120 -120 0 L-80 0 Q-60 -110 -30 -150 Z" fill="{c}"/>'
        f'<path d="M30 -190 Q90 -120 120 0 L80 0 Q60 -110 30 -150 Z" fill="{c}"/>'
        f'<rect x="-14" y="-170" width="28" height="120" fill="{hi}" opacity="0.5"/>'
    )


def surf_towers(c, hi):
    # The Gold Coast: a row of tall slim towers along the surf, one far taller than the rest.
    out = ""
    for x, w, h in [(-200, 30, 150), (-160, 26, 190), (-120, 34, 170), (-70, 30, 270), (-30, 28, 210), (10, 34, 180), (60, 26, 230), (100, 32, 160), (150, 28, 200)]:
        out += f'<rect x="{x}" y="{-h}" width="{w}" height="{h}" rx="6" fill="{c}"/>'
    out += f'<rect x="-57" y="-300" width="4" height="30" fill="{c}"/>'
    return out + f'<path d="M-250 -8 Q-190 -24 -130 -8 T-10 -8 T110 -8 T230 -8" stroke="{hi}" stroke-width="6" fill="none" opacity="0.7"/>'


def coral_reef(c, hi):
    # The reef: branching corals and fish under a clear, sunlit sea.
    out = f'<rect x="-250" y="-150" width="500" height="150" fill="#3FB6E0" opacity="0.55"/>'
    out += '<path d="M-250 -150 Q-190 -162 -130 -150 T-10 -150 T110 -150 T230 -150" stroke="#FFFFFF" stroke-width="5" fill="none" opacity="0.8"/>'
    for bx, s in ((-160, 0.8), (-50, 1.0), (70, 0.7), (170, 0.9)):
        out += (f'<g transform="translate({bx},0) scale({s})"><path d="M0 0 L0 -60 M0 -40 L-26 -80 M0 -50 L24 -96 M-26 -80 L-34 -104 '
                f'M24 -96 L40 -110" stroke="{c}" stroke-width="10" stroke-linecap="round" fill="none"/></g>')
    out += '<ellipse cx="-100" cy="-10" rx="40" ry="22" fill="#E8734A"/><ellipse cx="120" cy="-8" rx="34" ry="18" fill="#F2A93B"/>'
    for fx, fy, col in ((10, -110, "#FFC84A"), (-120, -96, "#FF8A5C")):
        out += (f'<ellipse cx="{fx}" cy="{fy}" rx="26" ry="13" fill="{col}"/>'
                f'<polygon points="{fx + 24},{fy} {fx + 44},{fy - 12} {fx + 44},{fy + 12}" fill="{col}"/>'
                f'<circle cx="{fx - 12}" cy="{fy - 3}" r="3" fill="#1E1E2E"/>')
    return out


def harbour_mountain(c, hi):
    # Hobart: the broad mountain over the harbour, masts of boats at its foot.
    out = f'<path d="M-250 -20 Q-150 -200 -20 -230 Q120 -240 250 -60 L250 -20 Z" fill="{c}"/>'
    out += f'<path d="M-60 -225 Q-20 -236 30 -232" stroke="{hi}" stroke-width="6" fill="none" opacity="0.6"/>'
    for x in (-170, -110, 60, 140):
        out += (f'<rect x="{x}" y="-100" width="4" height="86" fill="{c}"/>'
                f'<polygon points="{x + 4},-96 {x + 40},-30 {x + 4},-30" fill="{hi}" opacity="0.7"/>'
                f'<path d="M{x - 26} -14 L{x + 50} -14 L{x + 40} 0 L{x - 16} 0 Z" fill="{c}"/>')
    return out


LANDMARKS = {
    "lattice_tower": lattice_tower, "clock_tower": clock_tower, "onion_domes": onion_domes,
    "opera_sails": opera_sails, "pagoda": pagoda, "torii": torii, "domed_palace": domed_palace,
    "gopuram": gopuram, "curved_temple": curved_temple, "arch_gate": arch_gate, "fort": fort,
    "skyscrapers": skyscrapers, "needle_tower": needle_tower, "statue": statue, "summit_figure": summit_figure,
    "snow_peak": snow_peak, "volcano": volcano, "monolith": monolith, "mesas": mesas,
    "suspension_bridge": suspension_bridge, "lighthouse": lighthouse, "castle": castle,
    "twin_spires": twin_spires, "column_gate": column_gate, "stupa": stupa, "step_pyramid": step_pyramid,
    "four_minarets": four_minarets, "capitol": capitol, "windmill": windmill, "palms": palms,
    "tea_hills": tea_hills, "dunes_camel": dunes_camel, "pine_lake": pine_lake, "waterfall": waterfall,
    "rice_terraces": rice_terraces, "canal_bridge": canal_bridge, "stones": stones, "japan_castle": japan_castle,
    "gateway": gateway, "church_facade": church_facade, "palace_wide": palace_wide, "rainforest": rainforest,
    "sun_wheel": sun_wheel, "truss_bridge": truss_bridge, "parliament_flagpole": parliament_flagpole,
    "arts_spire": arts_spire, "bell_tower": bell_tower, "surf_towers": surf_towers, "coral_reef": coral_reef,
    "harbour_mountain": harbour_mountain,
}
