"""Every interface picture, keyed by its asset path. Sizes are in design units of the 720x1280 layout frame."""
from . import icons as ic
from .svg import (MAT, INK, DISPLAY, candy_circle, candy_rect, doc, glyph, inset, lin, panel, rad,
                  star_points, text, uid)

PICS = {}


def pic(name):
    def reg(fn):
        PICS[name] = fn
        return fn

    return reg


# ---------------------------------------------------------------- shared parts


def coin(cx, cy, r, shadow=True):
    g, d = lin([(0, "#FFF1A6"), (0.5, "#FFC928"), (1, "#F29A00")])
    g2, d2 = lin([(0, "#F7A800"), (1, "#FFE27A")])
    filt = ' filter="url(#shade)"' if shadow else ""
    return (
        f"{d}{d2}<g{filt}>"
        f'<circle cx="{cx}" cy="{cy + r * 0.1}" r="{r}" fill="#B86E00"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{g})" stroke="#B86E00" stroke-width="{r * 0.07}"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72}" fill="url(#{g2})" stroke="#D88A00" stroke-width="{r * 0.05}"/>'
        f'<polygon points="{star_points(cx, cy + r * 0.04, r * 0.45, r * 0.2)}" fill="#FFF6C8" stroke="#D88A00" '
        f'stroke-width="{r * 0.04}" stroke-linejoin="round"/>'
        f'<ellipse cx="{cx - r * 0.3}" cy="{cy - r * 0.45}" rx="{r * 0.3}" ry="{r * 0.14}" fill="#FFFFFF" '
        f'opacity="0.7" transform="rotate(-30 {cx - r * 0.3} {cy - r * 0.45})"/></g>'
    )


def round_button(w, h, mat, icon=None, icon_size=0.55, lip=9):
    r = min(w, h - lip) / 2 - 6
    cx, cy = w / 2, r + 6
    body = candy_circle(cx, cy, r, mat, lip=lip)
    if icon:
        s = 2 * r * icon_size
        body += glyph(icon, cx - s / 2, cy - s / 2, s)
    return doc(w, h, body)


def hud_button(w, h, mat, icon, icon_size=0.5, band=True):
    """Square power-up button; the lower band carries the price the game writes on it."""
    lip = 10
    body = candy_rect(6, 4, w - 12, h - 14, 30, mat, lip=lip)
    if band:
        fh = h - 14 - lip
        body += f'<rect x="16" y="{4 + fh * 0.66}" width="{w - 32}" height="{fh * 0.27}" rx="{fh * 0.135}" fill="#3B1030" opacity="0.35"/>'
        s = (w - 12) * icon_size
        body += glyph(icon, w / 2 - s / 2, 4 + fh * 0.33 - s / 2, s)
    else:
        s = (w - 12) * icon_size
        body += glyph(icon, w / 2 - s / 2, 4 + (h - 14 - lip) / 2 - s / 2, s)
    return doc(w, h, body)


def pill(w, h, mat, lip=10, r=None):
    r = (h - lip) / 2 - 4 if r is None else r
    return doc(w, h, candy_rect(6, 4, w - 12, h - 14, r, mat, lip=lip))


def badge_circle(d, mat, inner=""):
    r = d / 2 - 5
    return doc(d, d, candy_circle(d / 2, d / 2 - 2, r, mat, lip=3, rim=3) + inner)


def frame_box(w, h, top, bot, rim, r=34, rim_w=5, shadow=True):
    g, d = lin([(0, top), (1, bot)])
    filt = ' filter="url(#soft)"' if shadow else ""
    return (
        f'{d}<g{filt}><rect x="8" y="6" width="{w - 16}" height="{h - 18}" rx="{r}" fill="url(#{g})" '
        f'stroke="{rim}" stroke-width="{rim_w}"/></g>'
        + inset(18, 16, w - 36, h - 38, r - 10, "#FFFFFF", 0.0, shade_op=0.22)
    )


# ---------------------------------------------------------------- backgrounds (JPEG)


def _bokeh(w, h, seed, n, colours, rmax):
    import random

    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.uniform(rmax * 0.25, rmax)
        c = rnd.choice(colours)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{c}" opacity="{rnd.uniform(0.05, 0.16):.2f}"/>')
    return "".join(out)


@pic("ingame-bg.jpg")
def ingame_bg():
    w, h = 880, 1400
    g, d = lin([(0, "#3A1D6E"), (0.45, "#8A3A8C"), (0.8, "#E0636F"), (1, "#FF9A6A")])
    sun, sd = rad([(0, "#FFE3A3", 0.55), (1, "#FFE3A3", 0)], 0.5, 0.42, 0.5)
    diamonds = []
    for row in range(0, 30):
        for col in range(0, 12):
            x = col * 80 + (40 if row % 2 else 0)
            y = row * 50
            diamonds.append(f'<path d="M{x} {y - 14} L{x + 14} {y} L{x} {y + 14} L{x - 14} {y} Z"/>')
    body = (
        f'<rect width="{w}" height="{h}" fill="url(#{g})"/>'
        f'<rect width="{w}" height="{h}" fill="url(#{sun})"/>'
        f'<g fill="#FFFFFF" opacity="0.035">{"".join(diamonds)}</g>'
        + _bokeh(w, h, 7, 40, ["#FFFFFF", "#FFD27A", "#FF9AD1"], 90)
    )
    return doc(w, h, body, sd + d)


@pic("Splash-bg.jpg")
def splash_bg():
    from .places import skyline

    w, h = 880, 1400
    g, d = lin([(0, "#2B1A66"), (0.4, "#7A3AA0"), (0.72, "#F06A6A"), (1, "#FFB55E")])
    sun, sd = rad([(0, "#FFF1B0", 0.9), (0.25, "#FFD37A", 0.5), (1, "#FFB060", 0)], 0.5, 0.62, 0.55)
    body = (
        f'<rect width="{w}" height="{h}" fill="url(#{g})"/>'
        f'<rect width="{w}" height="{h}" fill="url(#{sun})"/>'
        f'<g fill="#FFF2C0" opacity="0.10" transform="translate({w / 2 - 700},{h * 0.62 - 700}) scale(14)">{ic.rays(24, 50, 7)}</g>'
        + _bokeh(w, h * 0.6, 11, 30, ["#FFFFFF", "#FFE7A0"], 60)
        + skyline(w, h, "#4A1D5C", "#2E0F3D")
    )
    return doc(w, h, body, d + sd)


# ---------------------------------------------------------------- brand


@pic("lexavo_logo.png")
def logo():
    w, h = 620, 260
    letters = "LEXAVO"
    mats = ["orange", "red", "purple", "teal", "green", "gold"]
    body = ""
    tile = 92
    x0 = (w - len(letters) * (tile + 6)) / 2
    for i, ch in enumerate(letters):
        x = x0 + i * (tile + 6)
        y = 50 + (10 if i % 2 else -4)
        rot = (-6, 5, -3, 6, -5, 4)[i]
        body += (
            f'<g transform="rotate({rot} {x + tile / 2} {y + tile / 2})">'
            + candy_rect(x, y, tile, tile + 10, 22, mats[i], lip=10)
            + text(x + tile / 2, y + tile * 0.78, ch, 78, stroke=MAT[mats[i]][2], sw=4)
            + "</g>"
        )
    rg, rd = lin([(0, "#FF5A7A"), (1, "#C8284E")])
    body += (
        f'{rd}<g filter="url(#soft)"><path d="M70 190 H550 L530 214 L550 238 H70 L90 214 Z" fill="url(#{rg})" '
        f'stroke="#8E1A3A" stroke-width="3"/></g>'
    )
    # The ribbon's words are a label in the player's language, drawn over it by the game.
    return doc(w, h, body)


@pic("Challenge World.png")
def challenge_world():
    # Title of the country list without words, so it reads the same in every language: a globe on a ribbon.
    w, h = 600, 170
    rg, rd = lin([(0, "#FF6A86"), (1, "#C62E55")])
    body = (
        f'{rd}<g filter="url(#soft)">'
        f'<path d="M30 58 H110 V130 H30 L52 94 Z" fill="#9A1E40"/><path d="M570 58 H490 V130 H570 L548 94 Z" fill="#9A1E40"/>'
        f'<rect x="80" y="44" width="440" height="76" rx="20" fill="url(#{rg})" stroke="#8E1A3A" stroke-width="4"/>'
        f'<rect x="100" y="52" width="400" height="18" rx="9" fill="#FFFFFF" opacity="0.25"/></g>'
    )
    for x, r in ((140, 16), (200, 12), (400, 12), (460, 16)):
        body += f'<polygon points="{star_points(x, 84, r, r * 0.45)}" fill="#FFE27A" stroke="#C78400" stroke-width="2" stroke-linejoin="round"/>'
    body += candy_circle(300, 80, 66, "teal", lip=6, rim=4)
    body += glyph(ic.globe(), 250, 30, 100, fill="#FFFFFF")
    body += glyph(ic.pin(), 306, 22, 40, fill="#FF5A5A")
    return doc(w, h, body)


# ---------------------------------------------------------------- top bars and menu buttons


# The two round top-bar buttons stay above the place name that the game writes 125 units under the top edge.
@pic("more-games-button.png")
def base_round():
    return round_button(92, 100, "blue", lip=8)


@pic("back.png")
def back_icon():
    return doc(52, 52, glyph(ic.back_arrow(), 3, 3, 46))


@pic("setting-button.png")
def settings_btn():
    return round_button(112, 124, "purple", ic.gear(), 0.6)


@pic("achievements-button.png")
def achievements_btn():
    return round_button(112, 124, "gold", ic.trophy(), 0.6)


@pic("rate_button.png")
def rate_btn():
    return round_button(112, 124, "orange", ic.star(), 0.62)


@pic("share_button.png")
def share_btn():
    return round_button(112, 124, "teal", ic.share(), 0.52)


# The daily puzzle: the menu's button and the calendar's day cells (tinted by the game), tick and today's ring.
@pic("daily-puzzle-button.png")
def daily_puzzle_btn():
    return round_button(112, 124, "green", ic.calendar_star(), 0.6)


@pic("daily_cell.png")
def daily_cell():
    return doc(64, 64, '<rect x="3" y="3" width="58" height="58" rx="16" fill="#FFFFFF"/>')


@pic("daily_check.png")
def daily_check():
    return doc(64, 64, candy_circle(32, 30, 26, "green", lip=4, rim=2) + glyph(ic.check(), 14, 12, 36))


@pic("daily_streak.png")
def daily_streak():
    """The day-complete pop-up's streak medal: the game writes the number on it."""
    d = 170
    rays = f'<g transform="translate(0,0) scale({d / 100})" fill="#FFD24A" opacity="0.55">{ic.rays(18, 50, 7)}</g>'
    return doc(d, d, rays + candy_circle(d / 2, d / 2 - 2, 52, "orange", lip=6, rim=4))


@pic("daily_today.png")
def daily_today():
    return doc(72, 72, '<rect x="5" y="5" width="62" height="62" rx="19" fill="none" stroke="#FFFFFF" stroke-width="7"/>'
                       '<rect x="5" y="5" width="62" height="62" rx="19" fill="none" stroke="#FF7F1F" stroke-width="4"/>')


@pic("Fb_info.png")
def fb_info():
    return round_button(80, 90, "blue", ic.info(), 0.5, lip=6)


@pic("Leaderboard_button.png")
def leaderboard_btn():
    return round_button(130, 142, "purple", ic.podium(), 0.6)


@pic("close_button.png")
def close_btn():
    return round_button(86, 96, "red", ic.cross(), 0.48, lip=7)


@pic("speaker_button.png")
def speaker_btn():
    # The meaning card's "say it" button: the close button's shape, so the card's two round buttons match.
    return round_button(86, 96, "teal", ic.speaker(), 0.5, lip=7)


@pic("up-arrow_Btn.png")
def up_arrow():
    w, h = 120, 88
    body = candy_rect(8, 4, w - 16, h - 12, 30, "orange", lip=8) + glyph(ic.chevron_up(), w / 2 - 26, 12, 52)
    return doc(w, h, body)


@pic("down-arrow_Btn.png")
def down_arrow():
    w, h = 120, 88
    body = candy_rect(8, 4, w - 16, h - 12, 30, "orange", lip=8)
    body += f'<g transform="translate(0,{h - 8}) scale(1,-1)">{glyph(ic.chevron_up(), w / 2 - 26, 12, 52, shadow=False)}</g>'
    return doc(w, h, body)


@pic("add-dollar-button.png")
def coin_counter():
    w, h = 230, 78
    body = (
        f'<g filter="url(#soft)"><rect x="24" y="12" width="{w - 40}" height="52" rx="26" fill="#3A1440" '
        f'stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3"/></g>'
        + coin(40, 38, 30)
        + candy_circle(w - 38, 36, 22, "green", lip=4, rim=2)
        + f'<path d="M{w - 38} 25 V47 M{w - 49} 36 H{w - 27}" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
    )
    return doc(w, h, body)


@pic("daily-event-button.png")
def daily_event_btn():
    return round_button(92, 100, "red", ic.calendar(), 0.58, lip=8)


@pic("Daily-Event.png")
def daily_event_calendar():
    w, h = 150, 168
    rg, rd = lin([(0, "#FF7A6E"), (1, "#E23B3B")])
    body = (
        f'{rd}<g filter="url(#soft)">'
        f'<rect x="10" y="20" width="130" height="136" rx="24" fill="#FFF7E8" stroke="#C2520C" stroke-width="4"/>'
        f'<path d="M10 44 Q10 20 34 20 H116 Q140 20 140 44 V62 H10 Z" fill="url(#{rg})"/>'
        f'<rect x="10" y="20" width="130" height="136" rx="24" fill="none" stroke="#A11F2C" stroke-width="4"/>'
        f'</g><rect x="38" y="8" width="14" height="30" rx="7" fill="#6E6677"/><rect x="98" y="8" width="14" height="30" rx="7" fill="#6E6677"/>'
        f'<rect x="22" y="128" width="106" height="6" rx="3" fill="#E3B172" opacity="0.6"/>'
    )
    return doc(w, h, body)


@pic("play-button.png")
def play_btn():
    w, h = 300, 150
    body = candy_rect(8, 6, w - 16, h - 16, 62, "green", lip=12) + glyph(ic.play(), w / 2 - 40, 22, 80)
    return doc(w, h, body)


@pic("Fb_Login.png")
def fb_login():
    # Sign in to keep progress in the cloud: a player, an arrow, a cloud.
    w, h = 330, 96
    body = candy_rect(6, 4, w - 12, h - 12, 38, "blue", lip=9)
    body += glyph(ic.person(), 40, 18, 48) + glyph(ic.back_arrow(), 140, 22, 40).replace("translate(140,22) scale(0.4)", "translate(180,62) scale(-0.4,-0.4)")
    body += glyph(ic.cloud(), w - 116, 14, 70)
    return doc(w, h, body)


# ---------------------------------------------------------------- HUD power-ups


@pic("hint-button.png")
def hint_btn():
    return hud_button(140, 150, "orange", ic.bulb(), 0.42)


@pic("refresh-button.png")
def shuffle_btn():
    return hud_button(130, 136, "teal", ic.shuffle(), 0.5, band=False)


@pic("a-button.png")
def reveal_btn():
    w, h = 140, 150
    lip = 10
    fh = h - 14 - lip
    body = candy_rect(6, 4, w - 12, h - 14, 30, "purple", lip=lip)
    body += f'<rect x="16" y="{4 + fh * 0.66}" width="{w - 32}" height="{fh * 0.27}" rx="{fh * 0.135}" fill="#3B1030" opacity="0.35"/>'
    body += text(w / 2 - 6, 4 + fh * 0.56, "A", 62, stroke="#582A96", sw=3)
    body += candy_circle(w / 2 + 28, 28, 14, "red", lip=2, rim=2, shadow=False)
    body += text(w / 2 + 28, 36, "3", 20, stroke=None)
    return doc(w, h, body)


@pic("bonus-button.png")
def bonus_btn():
    w, h = 130, 136
    lip = 10
    fh = h - 14 - lip
    body = candy_rect(6, 4, w - 12, h - 14, 30, "gold", lip=lip)
    body += f'<rect x="16" y="{4 + fh * 0.66}" width="{w - 32}" height="{fh * 0.27}" rx="{fh * 0.135}" fill="#5A3000" opacity="0.3"/>'
    body += glyph(ic.star(), w / 2 - 30, 10, 60, fill="#FFFFFF")
    body += glyph(ic.sparkle(), w / 2 + 20, 8, 22) + glyph(ic.sparkle(), w / 2 - 44, 40, 16)
    return doc(w, h, body)


@pic("free_coins_Btn.png")
def free_coins_btn():
    # Drawn at a fixed 0.6, so on a narrow phone it stands close to the wheel: no larger than this.
    w, h = 150, 160
    body = candy_circle(w / 2, 70, 63, "green", lip=9)
    body += glyph(ic.video(), w / 2 - 35, 37, 70)
    body += coin(w / 2 + 39, 113, 23)
    return doc(w, h, body)


@pic("feedback-button.png")
def report_btn():
    return round_button(112, 124, "red", ic.flag(), 0.52)


# ---------------------------------------------------------------- wheel and grid


@pic("text-box_tile.png")
def wheel_tile():
    # The letter sits 10.5 units up and right of the sprite centre; the game draws tiles at about 0.8, so 13.
    w = h = 140
    cx, cy, r = w / 2 + 13, h / 2 - 13, 52
    return doc(w, h, candy_circle(cx, cy, r, "orange", lip=8, rim=3))


@pic("text-box.png")
def answer_tile():
    # Light tile: the game tints it when the letter shows.
    w, h = 111, 115
    return doc(w, h, candy_rect(8, 6, 95, 100, 20, ("#FFFFFF", "#EEE6F4", "#A58FC0"), lip=8, rim=3))


@pic("AnswerLetterBg.png")
def answers_frame():
    # Low enough that the word bubble fits between it and the wheel on a 4:3 tablet.
    w, h = 704, 430
    return doc(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="40" fill="#FFFFFF"/>')


@pic("options_Bg.png")
def wheel_frame():
    # A soft, see-through disc behind the wheel tiles; its height also sets the wheel's centre (half + 120).
    w = h = 360
    g, d = rad([(0, "#FFFFFF", 0.30), (0.78, "#FFFFFF", 0.24), (0.90, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.0)])
    return doc(w, h, f'{d}<circle cx="180" cy="180" r="180" fill="url(#{g})"/>')


@pic("number-box.png")
def count_badge():
    return badge_circle(50, "purple")


@pic("countEffect.png")
def highlight():
    # A halo drawn behind the selected tile: only the ring outside the disc shows, so the letter stays crisp.
    w = h = 150
    g, d = rad([(0, "#45D4F0", 0.0), (0.62, "#45D4F0", 0.0), (0.70, "#9CF0FF", 0.95), (0.84, "#45D4F0", 0.75),
                (1, "#2DB7D2", 0)])
    return doc(w, h, f'{d}<circle cx="75" cy="75" r="75" fill="url(#{g})"/>')


@pic("Progress_barBg.png")
def bar_bg():
    w, h = 440, 72
    return doc(
        w, h,
        f'<g filter="url(#shade)"><rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="{(h - 16) / 2}" '
        f'fill="#3A1440" fill-opacity="0.8" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3"/></g>',
    )


@pic("Progress_bar_filler.png")
def bar_fill():
    # Same canvas as the bar so the fill lines up with its inner edge.
    w, h = 440, 72
    g, d = lin([(0, "#B8F070"), (0.5, "#6CCB3A"), (1, "#3E9A26")])
    return doc(
        w, h,
        f'{d}<rect x="12" y="12" width="{w - 24}" height="{h - 28}" rx="{(h - 28) / 2}" fill="url(#{g})"/>'
        f'<rect x="26" y="16" width="{w - 52}" height="10" rx="5" fill="#FFFFFF" opacity="0.45"/>',
    )


@pic("mission_bar.png")
def mission_bar():
    w, h = 280, 44
    return doc(
        w, h,
        f'<rect x="3" y="3" width="{w - 6}" height="{h - 8}" rx="{(h - 8) / 2}" fill="#3A1440" fill-opacity="0.75" '
        f'stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="2"/>',
    )


@pic("mission_bar_Fill.png")
def mission_fill():
    w, h = 280, 44
    g, d = lin([(0, "#FFE27A"), (1, "#FF9A1F")])
    return doc(
        w, h,
        f'{d}<rect x="8" y="8" width="{w - 16}" height="{h - 18}" rx="{(h - 18) / 2}" fill="url(#{g})"/>'
        f'<rect x="18" y="11" width="{w - 36}" height="6" rx="3" fill="#FFFFFF" opacity="0.5"/>',
    )


# ---------------------------------------------------------------- coins, gifts, glows


@pic("coins.png")
def coin_small():
    return doc(52, 56, coin(26, 26, 22))


@pic("big-coins.png")
def coin_big():
    return doc(86, 92, coin(43, 43, 38))


@pic("shop-coins.png")
def coin_stack():
    w, h = 90, 80
    body = ""
    for i in range(4):
        body += f'<ellipse cx="34" cy="{64 - i * 10}" rx="26" ry="10" fill="#F2A000" stroke="#B86E00" stroke-width="2"/>'
    body += coin(60, 40, 24)
    return doc(w, h, body)


@pic("coins-bar.png")
def coins_bar():
    w, h = 160, 56
    body = (
        f'<rect x="18" y="10" width="{w - 24}" height="38" rx="19" fill="#3A1440" fill-opacity="0.8" '
        f'stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="2"/>' + coin(28, 28, 24)
    )
    return doc(w, h, body)


@pic("popup-coins-images.png")
def coin_pile():
    import random

    w, h = 340, 240
    rnd = random.Random(5)
    body = f'<ellipse cx="170" cy="210" rx="150" ry="22" fill="#2A0A22" opacity="0.25"/>'
    spots = []
    for row in range(5):
        n = 7 - row
        for k in range(n):
            x = 170 + (k - (n - 1) / 2) * 44 + rnd.uniform(-6, 6)
            y = 190 - row * 34 + rnd.uniform(-4, 4)
            spots.append((x, y))
    for x, y in spots:
        body += coin(x, y, 30, shadow=False)
    body += glyph(ic.sparkle(), 250, 20, 40) + glyph(ic.sparkle(), 60, 60, 28)
    return doc(w, h, body)


@pic("coins_glow.png")
def coins_glow():
    w = h = 180
    g, d = rad([(0, "#FFF3B0", 0.95), (0.45, "#FFD04A", 0.55), (1, "#FFB000", 0)])
    return doc(w, h, f'{d}<circle cx="90" cy="90" r="90" fill="url(#{g})"/>'
               f'<g fill="#FFF6C8" opacity="0.5" transform="translate(0,0) scale(1.8)">{ic.rays(12, 50, 8)}</g>')


@pic("glow.png")
def sunburst():
    w = h = 420
    g, d = rad([(0, "#FFFFFF", 1), (0.6, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    mid = uid("m")
    return doc(
        w, h,
        f'<g mask="url(#{mid})"><g fill="#FFE27A" opacity="0.9" transform="scale(4.2)">{ic.rays(18, 50, 9)}</g></g>',
        f'{d}<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
        f'<circle cx="210" cy="210" r="210" fill="url(#{g})"/></mask>',
    )


@pic("level_tip_02.png")
def level_glow():
    w = h = 200
    g, d = rad([(0, "#FFF6B0", 0.95), (0.5, "#FFD04A", 0.6), (1, "#FF9A1F", 0)])
    return doc(w, h, f'{d}<circle cx="100" cy="100" r="100" fill="url(#{g})"/>')


@pic("shadow.png")
def ground_shadow():
    w, h = 130, 40
    g, d = rad([(0, "#2A0A22", 0.5), (1, "#2A0A22", 0)])
    return doc(w, h, f'{d}<ellipse cx="65" cy="20" rx="64" ry="19" fill="url(#{g})"/>')


@pic("Star.png")
def particle_star():
    w = h = 64
    g, d = rad([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)])
    return doc(w, h, f'{d}<circle cx="32" cy="32" r="30" fill="url(#{g})"/>'
               f'<g fill="#FFFFFF" transform="translate(6,6) scale(0.52)">{ic.sparkle()}</g>')


def gift_box(w, h, open_lid=False):
    body = f'<ellipse cx="{w / 2}" cy="{h - 12}" rx="{w * 0.4}" ry="9" fill="#2A0A22" opacity="0.25"/>'
    bx, by, bw, bh = w * 0.14, h * 0.44, w * 0.72, h * 0.46
    body += candy_rect(bx, by, bw, bh, 14, "red", lip=6, gloss=False, shadow=False)
    body += f'<rect x="{w / 2 - 11}" y="{by}" width="22" height="{bh - 6}" fill="#FFD23A" stroke="#C78400" stroke-width="2"/>'
    if open_lid:
        # Lid tipped back over the left corner, coins rising out of the open box.
        body += f'<rect x="{bx + 4}" y="{by - 4}" width="{bw - 8}" height="12" rx="5" fill="#7A1420"/>'
        body += coin(w * 0.42, by - h * 0.08, w * 0.11, shadow=False) + coin(w * 0.6, by - h * 0.14, w * 0.12, shadow=False)
        body += (
            f'<g transform="rotate(-20 {w * 0.16} {by - 2})">'
            + candy_rect(w * 0.08, by - h * 0.2, w * 0.8, h * 0.19, 10, "red", lip=5, shadow=False)
            + f'<rect x="{w * 0.48 - 11}" y="{by - h * 0.2}" width="22" height="{h * 0.19 - 5}" fill="#FFD23A" '
            f'stroke="#C78400" stroke-width="2"/></g>'
        )
        body += glyph(ic.sparkle(), w * 0.7, h * 0.08, w * 0.2) + glyph(ic.sparkle(), w * 0.3, h * 0.02, w * 0.13)
    else:
        ly = by - h * 0.16
        body += candy_rect(w * 0.08, ly, w * 0.84, h * 0.19, 10, "red", lip=5, shadow=False)
        body += f'<rect x="{w / 2 - 11}" y="{ly}" width="22" height="{h * 0.19 - 5}" fill="#FFD23A" stroke="#C78400" stroke-width="2"/>'
        body += (
            f'<path d="M{w / 2} {ly} Q{w * 0.26} {ly - h * 0.26} {w * 0.22} {ly - h * 0.08} Q{w * 0.22} {ly} {w / 2} {ly} '
            f'Q{w * 0.78} {ly} {w * 0.78} {ly - h * 0.08} Q{w * 0.74} {ly - h * 0.26} {w / 2} {ly} Z" '
            f'fill="#FFD23A" stroke="#C78400" stroke-width="3" stroke-linejoin="round"/>'
        )
    return doc(w, h, f'<g filter="url(#soft)">{body}</g>')


@pic("gift-box1.png")
def gift_closed():
    return gift_box(150, 160)


@pic("gift-box2.png")
def gift_open():
    return gift_box(150, 160, open_lid=True)


@pic("gift-image.png")
def gift_icon():
    return gift_box(96, 104)


@pic("question-mark.png")
def question_mark():
    return doc(44, 54, glyph(ic.question(), 0, 2, 50))


@pic("gift_countBg.png")
def gift_count():
    # Just wide enough for "5/5": it sits on the gift's corner and must stay inside the box around it.
    return pill(80, 44, "red", lip=4)


@pic("circle.png")
def red_circle():
    return badge_circle(64, "red")


# ---------------------------------------------------------------- badges


@pic("Claim.png")
def claim_badge():
    return badge_circle(54, "red", text(27, 40, "!", 36, stroke=None))


@pic("Task_Completed.png")
def done_badge():
    return badge_circle(54, "green", glyph(ic.check(), 12, 10, 30))


@pic("New_Task.png")
def new_badge():
    w = 64
    body = (
        f'<g filter="url(#shade)"><polygon points="{star_points(32, 32, 30, 21, 10)}" fill="#FF7F1F" stroke="#C2520C" '
        f'stroke-width="3" stroke-linejoin="round"/></g>' + glyph(ic.sparkle(), 17, 17, 30)
    )
    return doc(w, w, body)


@pic("right-image.png")
def tick():
    return badge_circle(80, "green", glyph(ic.check(), 18, 16, 44))


@pic("off-image.png")
def off_mark():
    w = 70
    return doc(w, w, f'<g filter="url(#shade)"><circle cx="35" cy="35" r="28" fill="none" stroke="#E23B3B" stroke-width="8"/>'
               f'<path d="M15 55 L55 15" stroke="#E23B3B" stroke-width="8" stroke-linecap="round"/></g>')


@pic("lock-image.png")
def lock_icon():
    return doc(84, 96, glyph(ic.lock(), 4, 6, 80, fill="#FFC84A"))


def medal(mat, n):
    w, h = 96, 110
    body = (
        '<path d="M28 4 L44 46 L52 46 L36 4 Z" fill="#3A7BE0"/><path d="M68 4 L52 46 L44 46 L60 4 Z" fill="#E23B3B"/>'
        + candy_circle(48, 62, 38, mat, lip=4)
        + text(48, 78, str(n), 44, stroke=MAT[mat][2], sw=3)
    )
    return doc(w, h, body)


@pic("1st.png")
def gold_medal():
    return medal("gold", 1)


@pic("2st.png")
def silver_medal():
    return medal("white", 2)


@pic("3st.png")
def bronze_medal():
    return medal("wood", 3)


@pic("rankNumBg.png")
def rank_badge():
    return badge_circle(84, ("#6FC8F2", "#2A86C0", "#0F5072"))


def avatar(ring):
    w = 104
    g, d = lin([(0, "#C9D6F0"), (1, "#8FA3CF")])
    cid = uid("c")
    return doc(
        w, w,
        f'{d}<clipPath id="{cid}"><circle cx="52" cy="52" r="44"/></clipPath><g filter="url(#shade)">'
        f'<circle cx="52" cy="52" r="46" fill="url(#{g})"/>'
        f'<g clip-path="url(#{cid})" fill="#FFFFFF" opacity="0.9" transform="translate(14,18) scale(0.76)">{ic.person()}</g>'
        f'<circle cx="52" cy="52" r="46" fill="none" stroke="{ring}" stroke-width="7"/></g>',
    )


@pic("photo1.png")
def photo_frame():
    return avatar("#FFFFFF")


@pic("photo2.png")
def photo_frame_own():
    return avatar("#FFC928")


# ---------------------------------------------------------------- level map


@pic("Level-road.png")
def road():
    from .road import road_svg

    return road_svg()


def level_disc(mat, icon=None, number_face=False):
    w, h = 120, 128
    body = candy_circle(60, 56, 50, mat, lip=9)
    body += f'<circle cx="60" cy="56" r="38" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4"/>'
    if icon:
        body += glyph(icon, 36, 32, 48)
    return doc(w, h, body)


@pic("level-off.png")
def level_locked():
    return level_disc("grey", ic.lock())


@pic("level-on.png")
def level_current():
    return level_disc("orange", ic.play())


@pic("working-level.png")
def level_done():
    # Cream face: the game writes the level number on it in dark brown.
    w, h = 120, 128
    body = candy_circle(60, 56, 50, ("#FFF8DA", "#FFD66E", "#C78400"), lip=9)
    for i, dx in enumerate((-26, 0, 26)):
        body += f'<polygon points="{star_points(60 + dx, 92 - (6 if i == 1 else 0), 11, 5)}" fill="#FF9A1F" stroke="#C2520C" stroke-width="2"/>'
    return doc(w, h, body)


@pic("location-image.png")
def map_pin():
    w, h = 100, 120
    g, d = lin([(0, "#FF7A6E"), (1, "#D52F3A")])
    return doc(
        w, h,
        f'{d}<g filter="url(#soft)"><g transform="translate(4,4) scale(0.92,1.1)" fill="url(#{g})" stroke="#8E1A2A" '
        f'stroke-width="3">{ic.pin()}</g><circle cx="50" cy="46" r="17" fill="#FFFFFF"/></g>',
    )


@pic("arrow-image.png")
def small_arrow():
    w, h = 64, 44
    return doc(w, h, f'<g filter="url(#shade)"><path d="M6 14 H36 V4 L60 22 L36 40 V30 H6 Z" fill="#FF9A1F" '
                     f'stroke="#C2520C" stroke-width="3" stroke-linejoin="round"/></g>')


# ---------------------------------------------------------------- frames and boxes


@pic("PopUp_Bg.png")
def popup_bg():
    w, h = 720, 940
    g, d = lin([(0, "#FFF7E6"), (1, "#FFE2B8")])
    body = (
        f'{d}<g filter="url(#soft)"><rect x="10" y="10" width="{w - 20}" height="{h - 26}" rx="56" fill="#C2520C"/>'
        f'<rect x="10" y="4" width="{w - 20}" height="{h - 26}" rx="56" fill="#FF9A3C" stroke="#C2520C" stroke-width="5"/>'
        f'<rect x="28" y="22" width="{w - 56}" height="{h - 62}" rx="42" fill="url(#{g})"/></g>'
        + inset(28, 22, w - 56, h - 62, 42, "#FFFFFF", 0.0, shade="#8E3A0A", shade_op=0.25)
    )
    return doc(w, h, body)


@pic("PopUp_Top.png")
def popup_top():
    w, h = 640, 150
    rg, rd = lin([(0, "#FF6A86"), (1, "#C62E55")])
    body = (
        f'{rd}<g filter="url(#soft)">'
        f'<path d="M10 50 H110 V128 H10 L40 89 Z" fill="#9A1E40"/><path d="M630 50 H530 V128 H630 L600 89 Z" fill="#9A1E40"/>'
        f'<path d="M90 112 L110 128 V112 Z M550 112 L530 128 V112 Z" fill="#5E0E26"/>'
        f'<rect x="80" y="20" width="480" height="96" rx="24" fill="url(#{rg})" stroke="#8E1A3A" stroke-width="4"/>'
        f'<rect x="104" y="28" width="432" height="22" rx="11" fill="#FFFFFF" opacity="0.25"/></g>'
    )
    return doc(w, h, body)


# The boxes sit inside the pop-up frame's cream face (598 units wide once the frame is drawn at 0.9).
@pic("small_box.png")
def small_box():
    return doc(580, 184, frame_box(580, 184, "#F7B766", "#EE9443", "#C2600F"))


@pic("large_box.png")
def large_box():
    return doc(580, 340, frame_box(580, 340, "#F7B766", "#EE9443", "#C2600F"))


@pic("coins_popup_Bg.png")
def row_banner():
    w, h = 700, 116
    return doc(w, h, frame_box(w, h, "#B062D8", "#7B3AB8", "#4E1F82", r=30))


@pic("popup-box_black.png")
def row_locked():
    w, h = 700, 116
    return doc(w, h, frame_box(w, h, "#6B5A78", "#463852", "#2C2136", r=30))


@pic("popup-box4.png")
def row_own():
    w, h = 700, 116
    return doc(w, h, frame_box(w, h, "#FFB95A", "#F08A2A", "#B0520A", r=30))


@pic("Tutorials-box.png")
def tutorial_box():
    w, h = 600, 240
    g, d = lin([(0, "#4E2A78"), (1, "#351A58")])
    body = (
        f'{d}<g filter="url(#soft)"><rect x="10" y="8" width="{w - 20}" height="{h - 24}" rx="36" fill="url(#{g})" '
        f'fill-opacity="0.94" stroke="#FFC84A" stroke-width="5"/></g>'
    )
    return doc(w, h, body)


@pic("arrow.png")
def tutorial_arrow():
    w, h = 90, 110
    g, d = lin([(0, "#FFF1A6"), (1, "#FFB81C")])
    return doc(
        w, h,
        f'{d}<g filter="url(#soft)"><path d="M30 6 H60 V56 H82 L45 100 L8 56 H30 Z" fill="url(#{g})" '
        f'stroke="#C78400" stroke-width="4" stroke-linejoin="round"/></g>',
    )


@pic("hand.png")
def hand_pic():
    return doc(150, 160, glyph(ic.hand(), 4, 4, 142, fill="#FFE0C2"))


@pic("dotted-line.png")
def dotted():
    w, h = 220, 24
    return doc(w, h, '<g fill="#FFFFFF" filter="url(#shade)">' + "".join(
        f'<circle cx="{12 + i * 28}" cy="11" r="7"/>' for i in range(8)) + "</g>")


@pic("pixel.png")
def pixel():
    return doc(70, 70, '<rect width="70" height="70" fill="#FFFFFF"/>')


@pic("circle-image.png")
def icon_circle():
    w = 136
    g, d = rad([(0, "#FFFFFF"), (1, "#FFE2B8")], 0.5, 0.4, 0.6)
    return doc(w, w, f'{d}<g filter="url(#soft)"><circle cx="68" cy="64" r="58" fill="url(#{g})" stroke="#FF9A3C" stroke-width="7"/></g>')


@pic("connect_Get.png")
def connect_get():
    w, h = 420, 230
    body = ""
    for i, (x, ring, sc) in enumerate(((110, "#C0C6D6", 0.9), (210, "#FFC928", 1.1), (310, "#E0915A", 0.9))):
        body += f'<g transform="translate({x - 52 * sc},{40 - (20 if i == 1 else 0)}) scale({sc})">'
        body += f'<circle cx="52" cy="52" r="46" fill="#8FA3CF" stroke="{ring}" stroke-width="7"/>'
        body += f'<g fill="#FFFFFF" transform="translate(14,18) scale(0.76)">{ic.person()}</g></g>'
    body += candy_rect(50, 150, 320, 70, 22, "purple", lip=8)
    body += coin(120, 178, 22) + coin(300, 178, 22) + glyph(ic.podium(), 180, 156, 56)
    return doc(w, h, body)


@pic("video-image.png")
def video_pic():
    w, h = 200, 150
    body = candy_rect(10, 10, 180, 126, 26, "teal", lip=10)
    body += f'<polygon points="80,38 80,98 130,68" fill="#FFFFFF" stroke="#12779A" stroke-width="3" stroke-linejoin="round"/>'
    return doc(w, h, body)


# ---------------------------------------------------------------- buttons the game labels


@pic("Buy_button.png")
def buy_btn():
    return pill(240, 96, "green")


@pic("empty_smallButton.png")
def small_plain_btn():
    return pill(250, 100, "green")


@pic("small_button.png")
def settings_small():
    return pill(260, 104, "teal")


@pic("large_button.png")
def settings_large():
    return pill(460, 104, "green")


@pic("large_button_1.png")
def wide_btn():
    return pill(440, 116, "orange")


@pic("medium_button.png")
def medium_btn():
    return pill(340, 100, "orange")


@pic("Lang_Btn_Norm.png")
def lang_norm():
    return pill(480, 100, "purple")


@pic("Lang_Btn_Sel.png")
def lang_sel():
    w, h = 480, 100
    body = candy_rect(6, 4, w - 12, h - 14, 38, "green", lip=10)
    body += candy_circle(w - 52, 40, 24, "white", lip=3, rim=2, shadow=False)
    body += glyph(ic.check(), w - 68, 24, 32, fill="#3FAE2E", shadow=False)
    return doc(w, h, body)


# ---------------------------------------------------------------- settings icons


def setting_icon(fn, mat="white"):
    return doc(72, 72, glyph(fn(), 6, 6, 60, fill="#FFFFFF"))


@pic("sound-on.png")
def sound_icon():
    return setting_icon(ic.speaker)


@pic("say-words.png")
def say_words_icon():
    return setting_icon(ic.speech)


@pic("music-on.png")
def music_icon():
    return setting_icon(ic.music)


@pic("notification-on.png")
def bell_icon():
    return setting_icon(ic.bell)


@pic("comfort-text.png")
def text_size_icon():
    return setting_icon(ic.text_size)


@pic("comfort-contrast.png")
def contrast_icon():
    return setting_icon(ic.contrast)


@pic("comfort-motion.png")
def motion_icon():
    return setting_icon(ic.calm_motion)


@pic("language.png")
def globe_icon():
    return setting_icon(ic.globe)


@pic("haw-to-play.png")
def help_icon():
    return setting_icon(ic.question)


@pic("feedback.png")
def mail_icon():
    return setting_icon(ic.envelope)


# ---------------------------------------------------------------- rating and daily reward


@pic("star_rate_norm.png")
def star_empty():
    w = 104
    return doc(w, w, f'<g filter="url(#shade)"><polygon points="{star_points(52, 54, 48, 22)}" fill="#EBDDD0" '
                     f'stroke="#C8B4A2" stroke-width="5" stroke-linejoin="round"/></g>')


@pic("star_rate_select.png")
def star_full():
    # Near white: the game tints it amber.
    w = 104
    return doc(w, w, f'<g filter="url(#shade)"><polygon points="{star_points(52, 54, 48, 22)}" fill="#FFFFFF" '
                     f'stroke="#E3D2B0" stroke-width="5" stroke-linejoin="round"/>'
                     f'<polygon points="{star_points(46, 46, 16, 7)}" fill="#FFFFFF" opacity="0.6"/></g>')


@pic("daily_reward_Norm.png")
def day_tile():
    w, h = 134, 156
    return doc(w, h, candy_rect(4, 4, w - 8, h - 10, 24, ("#C58BF2", "#8448D0", "#582A96"), lip=8))


@pic("daily_reward_Select.png")
def day_tile_now():
    w, h = 134, 156
    return doc(w, h, candy_rect(4, 4, w - 8, h - 10, 24, ("#8FEFFF", "#2DB7D2", "#17759A"), lip=8, rim=4))


# ---------------------------------------------------------------- combo words


def combo(stars):
    # The praise itself is a label in the player's language, drawn by the game over the glow above the stars.
    w, h = 560, 210
    halo, hd = rad([(0, "#FFF6C0", 0.8), (0.6, "#FFE27A", 0.3), (1, "#FFE27A", 0)])
    body = f'<ellipse cx="{w / 2}" cy="110" rx="{w / 2}" ry="100" fill="url(#{halo})"/>'
    body += glyph(ic.sparkle(), 24, 30, 44) + glyph(ic.sparkle(), w - 70, 20, 36) + glyph(ic.sparkle(), w - 110, 140, 26)
    for i in range(stars):
        x = w / 2 + (i - (stars - 1) / 2) * 48
        body += f'<polygon points="{star_points(x, 180, 20, 9)}" fill="#FFD23A" stroke="#C78400" stroke-width="3" stroke-linejoin="round"/>'
    # The game shows it 0.3 larger than drawn, unscaled by the screen: at this size it stays inside a narrow phone.
    k = 0.68
    return doc(round(w * k), round(h * k), f'<g transform="scale({k})">{body}</g>', hd)


@pic("word_win_0.png")
def combo_good():
    return combo(1)


@pic("word_win_1.png")
def combo_great():
    return combo(2)


@pic("word_win_2.png")
def combo_amazing():
    return combo(3)


@pic("word_win_3.png")
def combo_awesome():
    return combo(4)


@pic("word_win_4.png")
def combo_fantastic():
    return combo(5)


# ---------------------------------------------------------------- achievement icons


def ach(fn_body, mat):
    w = 100
    top, bot, edge = MAT[mat]
    return doc(w, w, candy_circle(50, 46, 40, mat, lip=5, rim=3) + fn_body)


@pic("Achievement_icons/good.png")
def a_good():
    return ach(glyph(ic.smile(), 22, 18, 56, fill="#FFFFFF"), "green")


@pic("Achievement_icons/great.png")
def a_great():
    return ach(glyph(ic.star(), 22, 16, 56), "teal")


@pic("Achievement_icons/amazing.png")
def a_amazing():
    return ach(glyph(ic.bolt(), 24, 18, 52), "orange")


@pic("Achievement_icons/awesome.png")
def a_awesome():
    return ach(glyph(ic.crown(), 24, 20, 52), "purple")


@pic("Achievement_icons/words.png")
def a_words():
    return ach(text(50, 60, "ABC", 30, stroke="#582A96", sw=2), "blue")


@pic("Achievement_icons/hints.png")
def a_hints():
    return ach(glyph(ic.bulb(), 26, 18, 48), "gold")


@pic("Achievement_icons/Letter_A.png")
def a_letter():
    return ach(text(50, 66, "A", 52, stroke="#A11F2C", sw=3), "red")


@pic("Achievement_icons/giftbox.png")
def a_gift():
    return ach(glyph(ic.gift(), 25, 20, 50), "red")


@pic("Achievement_icons/dailybonus.png")
def a_daily():
    return ach(glyph(ic.calendar(), 26, 20, 48), "teal")


@pic("Achievement_icons/levels.png")
def a_levels():
    return ach(glyph(ic.flag(), 26, 18, 50), "green")


@pic("Achievement_icons/bonusword.png")
def a_bonus():
    return ach(glyph(ic.sparkle(), 24, 18, 52), "gold")


@pic("Achievement_icons/clear_country.png")
def a_country():
    return ach(glyph(ic.globe(), 24, 18, 52, fill="#BFF0FF") + glyph(ic.check(), 50, 46, 30), "blue")
