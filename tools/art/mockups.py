#!/usr/bin/python3
"""Composes review screens from the generated pictures, placed the way the screens lay them out.

Writes tools/art/out/screen_*.png at the 768x1136 design resolution. Only for looking at the pictures together;
the game draws its own screens.
"""
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(HERE, "out")
TMP = tempfile.mkdtemp()
with open(os.path.join(TMP, "fonts.conf"), "w") as f:
    f.write(f'<?xml version="1.0"?><fontconfig><dir>{ASSETS}/fonts</dir><cachedir>{TMP}/fc</cachedir></fontconfig>')
os.environ["FONTCONFIG_FILE"] = os.path.join(TMP, "fonts.conf")
import cairo  # noqa: E402  (after the font set-up, which cairo reads once)

W, H = 768, 1136
S = min(W / 720, H / 1280)  # the design scale of a 768x1136 safe area
_cache = {}


def img(name):
    if name not in _cache:
        path = os.path.join(ASSETS, name)
        if path.endswith(".jpg"):
            png = os.path.join(TMP, os.path.basename(path) + ".png")
            subprocess.run(["convert", path, png], check=True)
            path = png
        _cache[name] = cairo.ImageSurface.create_from_png(path)
    return _cache[name]


def size(name, scale=1.0):
    s = img(name)
    return s.get_width() * scale, s.get_height() * scale


def sprite(cr, name, x, y, scale=1.0, sx=None, sy=None, alpha=1.0, rot=0.0, tint=None, ax=0.5, ay=0.5):
    """Draws a picture with its anchor at (x, y), y growing downwards."""
    s = img(name)
    sx = scale if sx is None else sx
    sy = scale if sy is None else sy
    cr.save()
    cr.translate(x, y)
    cr.rotate(math.radians(rot))
    cr.scale(sx, sy)
    cr.translate(-s.get_width() * ax, -s.get_height() * ay)
    if tint:
        cr.push_group()
        cr.set_source_surface(s)
        cr.paint()
        cr.set_operator(cairo.OPERATOR_MULTIPLY)
        cr.set_source_rgb(*[c / 255 for c in tint])
        cr.mask_surface(s)
        cr.pop_group_to_source()
    else:
        cr.set_source_surface(s)
    cr.paint_with_alpha(alpha)
    cr.restore()


def label(cr, text, x, y, size, fill=(255, 255, 255), outline=None, width=2, family="League Spartan", ax=0.5):
    cr.save()
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    cr.move_to(x - ext.x_advance * ax, y + size * 0.35)
    cr.text_path(text)
    if outline:
        cr.set_source_rgb(*[c / 255 for c in outline])
        cr.set_line_width(width * 2)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    cr.set_source_rgb(*[c / 255 for c in fill])
    cr.fill()
    cr.restore()


def canvas():
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    return surf, cairo.Context(surf)


def top_bar(cr, coins="150", centre="daily-event-button.png", left_extra=None):
    bw, bh = size("more-games-button.png", S)
    sprite(cr, "more-games-button.png", 5 + bw / 2, 10 + bh / 2, S)
    sprite(cr, "back.png", 5 + bw / 2, 10 + bh / 2 - 15 * S, S)
    if left_extra:
        sprite(cr, left_extra, 5 + bw * 1.5 + 20, 10 + bh / 2, S)
    if centre:
        cw, ch = size(centre, S)
        sprite(cr, centre, W / 2, 5 + ch / 2, S)
    kw, kh = size("add-dollar-button.png", S)
    sprite(cr, "add-dollar-button.png", W - 20 - kw / 2, 10 + kh / 2, S)
    label(cr, coins, W - 20 - kw / 2 - 5 * S, 10 + kh / 2 - 4, 22, outline=(30, 30, 11), width=3)


def game_screen(path):
    surf, cr = canvas()
    sprite(cr, "ingame-bg.jpg", W / 2, H / 2, S)
    top_bar(cr)
    frame_top, frame_h = 110, 560 * S
    mid = frame_top + frame_h / 2
    sprite(cr, "Japan/Kyoto.png" if os.path.exists(os.path.join(ASSETS, "Japan/Kyoto.png")) else "Countries/Japan.png",
           W / 2, mid, 1.1, alpha=1.0)
    label(cr, "KYOTO", W / 2, frame_top - 22, 34, outline=(230, 126, 39), width=3)
    answers = [("SEA", True), ("TEA", True), ("EAT", False), ("RATE", True), ("SEAT", False), ("STARE", False)]
    sc = frame_h / len(answers) / 115
    tw, th = 111 * sc, 115 * sc
    top = mid - th * len(answers) / 2
    for r, (word, found) in enumerate(answers):
        y = top + th * r + th / 2
        x0 = W / 2 - len(word) * tw / 2 + tw / 2
        for k, ch in enumerate(word):
            x = x0 + k * tw
            shown = found or (r == 2 and k == 0)
            sprite(cr, "text-box.png", x, y, sc, tint=(232, 33, 41) if shown else None)
            if shown:
                label(cr, ch, x + 5 * sc, y - 5.5 * sc, 48 * sc / 0.75)
            if r == 4 and k == 2 and not shown:
                sprite(cr, "big-coins.png", x + 5 * sc, y - 5.5 * sc, 0.8 * sc)
    wf_h = 440 * S
    cx, cy = W / 2, H - (wf_h / 2 + 120)
    letters = ["S", "T", "A", "R", "E"]
    pos = []
    for i in range(5):
        a = math.radians(90 - i * 72)
        pos.append((cx + 130 * math.cos(a), cy - 130 * math.sin(a)))
    sprite(cr, "options_Bg.png", cx, cy, S, alpha=0.18)
    chain = [1, 4, 2]
    cr.set_source_rgb(45 / 255, 183 / 255, 210 / 255)
    cr.set_line_width(20)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for a, b in zip(chain, chain[1:]):
        cr.move_to(pos[a][0] + 10.5, pos[a][1] - 10.5)
        cr.line_to(pos[b][0] + 10.5, pos[b][1] - 10.5)
    cr.stroke()
    for i, (x, y) in enumerate(pos):
        sprite(cr, "text-box_tile.png", x, y, 0.8)
        if i in chain:
            sprite(cr, "countEffect.png", x + 10.5, y - 10.5, 0.8)
        label(cr, letters[i], x + 10.5, y - 10.5, 56)
    sprite(cr, "Progress_barBg.png", W / 2, H / 2 + 10, S)
    label(cr, "TEA", W / 2, H / 2 + 8, 40)
    hw, hh = size("hint-button.png", S - 0.1)
    hint_y = H / 2 + 50 + hh / 2
    sprite(cr, "hint-button.png", W - 5 - hw / 2, hint_y, S - 0.1)
    sprite(cr, "coins.png", W - 5 - hw / 2 - 18, hint_y + hh / 4 - 4, S - 0.1)
    label(cr, "70", W - 5 - hw / 2 - 4, hint_y + hh / 4 - 4, 26, outline=(51, 153, 11), width=3, ax=0)
    sprite(cr, "a-button.png", 5 + hw / 2, hint_y, S - 0.1)
    sprite(cr, "coins.png", 5 + hw / 2 - 20, hint_y + hh / 4 - 4, S - 0.1)
    label(cr, "150", 5 + hw / 2 - 6, hint_y + hh / 4 - 4, 26, outline=(51, 153, 11), width=3, ax=0)
    rw, rh = size("refresh-button.png", S - 0.1)
    sprite(cr, "refresh-button.png", W - 5 - rw / 2, H - 110 - rh / 2, S - 0.1)
    sprite(cr, "bonus-button.png", 5 + rw / 2, H - 110 - rh / 2, S - 0.1)
    label(cr, "3", 5 + rw / 2 + 5, H - 110 - rh * 0.2, 30, outline=(51, 153, 11), width=3)
    fw, fh = size("free_coins_Btn.png", 0.6)
    sprite(cr, "free_coins_Btn.png", W - 5 - fw / 2, (hint_y + H - 110 - rh / 2) / 2 + 10, 0.6)
    sprite(cr, "word_win_1.png", W / 2, H / 2 + 20 - 170, S + 0.1 - 0.3)
    surf.write_to_png(path)


def level_map(path, state="Delhi"):
    surf, cr = canvas()
    sprite(cr, "ingame-bg.jpg", W / 2, H / 2, sx=W / size("ingame-bg.jpg")[0], sy=H / size("ingame-bg.jpg")[1])
    sprite(cr, "Level-road.png", W / 2, H / 2, sx=W / 768, sy=H / 1136, alpha=200 / 255)
    pic = f"In_Regions/{state}.png" if os.path.exists(os.path.join(ASSETS, f"In_Regions/{state}.png")) else "Countries/India.png"
    sprite(cr, pic, W / 2, H * (1 - 0.58), 0.62, rot=-3)
    spots = [(0.8, 0.25), (0.6, 0.45), (0.35, 0.6), (0.8, 0.7), (0.3, 0.81)]
    names = ["Red Fort", "India Gate", "Qutub", "Lotus", "Chandni"]
    for j, (fx, fy) in enumerate(spots):
        x, y = fx * W, (1 - fy) * H
        if j < 2:
            sprite(cr, "working-level.png", x, y, S)
            label(cr, str(j + 1), x, y - 128 * S * 0.2, 44, fill=(139, 47, 20))
            label(cr, names[j].upper(), x, y - 80, 30, outline=(230, 126, 39), width=3)
        elif j == 2:
            sprite(cr, "level_tip_02.png", x, y, 1.1)
            sprite(cr, "level-on.png", x, y, S)
            sprite(cr, "location-image.png", x, y - 100, S * 0.8)
            label(cr, names[j].upper(), x, y - 80 - 25 - 60, 30, outline=(230, 126, 39), width=3)
        else:
            sprite(cr, "level-off.png", x, y, S)
            label(cr, names[j].upper(), x, y - 80, 30, outline=(230, 126, 39), width=3)
    gw, gh = size("gift-box1.png", S - 0.2)
    sprite(cr, "glow.png", W / 2 + 0.6 * gw, H * 0.13 + 25, 0.6)
    sprite(cr, "gift-box1.png", W / 2 + 0.6 * gw, H * 0.13, S - 0.2, tint=(150, 150, 150))
    sprite(cr, "question-mark.png", W / 2 + 0.6 * gw, H * 0.13, 1.2, alpha=170 / 255)
    bw, bh = size("coins_popup_Bg.png")
    by = H - bh * (S + 0.6) / 2 - 8
    sprite(cr, "coins_popup_Bg.png", W / 2, by, sx=(W - 32) / bw, sy=S + 0.6)
    label(cr, state.upper(), W / 2 - 70, by, 40, outline=(0, 0, 0), width=2)
    ph = bh * (S + 0.6) - 40
    sprite(cr, pic, W - 16 - 20 - ph * 4 / 3 / 2 - 10, by, ph / 360)
    top_bar(cr, centre=None, left_extra="achievements-button.png")
    surf.write_to_png(path)


def main_menu(path):
    surf, cr = canvas()
    sprite(cr, "Splash-bg.jpg", W / 2, H / 2, S)
    gw, gh = size("setting-button.png", S)
    sprite(cr, "setting-button.png", 20 + gw / 2, 20 + gh / 2, S)
    sprite(cr, "achievements-button.png", 40 + gw * 1.5, 20 + gh / 2, S)
    sprite(cr, "Claim.png", 40 + gw * 1.5 + 30, 20 + 14, S)
    kw, kh = size("add-dollar-button.png", S)
    sprite(cr, "add-dollar-button.png", W - 20 - kw / 2, 20 + kh / 2, S)
    label(cr, "150", W - 20 - kw / 2 - 5, 20 + kh / 2 - 4, 22, outline=(30, 30, 11), width=3)
    lw, lh = size("lexavo_logo.png", S)
    sprite(cr, "lexavo_logo.png", W / 2 - 10, 150 + lh / 2, S)
    dy = 150 + lh + 20
    dw, dh = size("Daily-Event.png", S)
    sprite(cr, "Daily-Event.png", 10 + dw / 2 + 10, dy + dh / 2, S)
    label(cr, "JUNE", 20 + dw / 2, dy + 34, 22, fill=(254, 253, 56))
    label(cr, "14", 20 + dw / 2, dy + dh / 2 + 12, 40, fill=(72, 52, 26))
    sprite(cr, "New_Task.png", 20 + dw / 2 + 40, dy + dh - 14, S)
    pw, ph = size("play-button.png", S)
    sprite(cr, "play-button.png", W / 2, dy + dh + ph / 2 + 40, S * 1.2)
    rw, rh = size("rate_button.png", S)
    sprite(cr, "rate_button.png", W - 20 - rw / 2, dy + dh - 50 - rh / 2 + 60, S)
    sprite(cr, "share_button.png", W - 20 - rw / 2, dy + dh + 20 + rh / 2, S)
    bw, bh = size("Leaderboard_button.png", S)
    sprite(cr, "Leaderboard_button.png", W - 20 - bw / 2, H * 0.72, S)
    fw, fh = size("Fb_Login.png", S)
    sprite(cr, "Fb_Login.png", W / 2, dy + dh + ph + 100, S)
    surf.write_to_png(path)


def level_complete(path):
    surf, cr = canvas()
    cr.set_source_surface(cairo.ImageSurface.create_from_png(os.path.join(OUT, "screen_game.png")))
    cr.paint()
    cr.set_source_rgba(0, 0, 0, 0.6)
    cr.paint()
    bgw, bgh = size("PopUp_Bg.png", S - 0.1)
    cx, cy = W / 2, H / 2 - 30
    sprite(cr, "PopUp_Bg.png", cx, cy, S - 0.1)
    top = cy - bgh / 2
    sprite(cr, "PopUp_Top.png", cx, top + 10, S - 0.1)
    label(cr, "COMPLETE", cx, top + 2, 52, fill=(255, 244, 55), outline=(196, 56, 63), width=3)
    sprite(cr, "close_button.png", cx + bgw / 2 - 10 - 30, top + 10 + 30, S - 0.1)
    sprite(cr, "pixel.png", cx, top + 92, sx=(bgw - 100) / 70, sy=0.8, tint=(95, 154, 27))
    label(cr, "JAPAN", cx, top + 92, 40, outline=(24, 78, 16), width=4)
    sw, sh = size("small_box.png", S - 0.1)
    sy = top + 122 + sh / 2
    sprite(cr, "small_box.png", cx, sy, S - 0.1)
    for k, (dx, name, big) in enumerate(((-sw / 2 + 60, "OSAKA", False), (0, "KYOTO", True), (sw / 2 - 60, "NARA", False))):
        sprite(cr, "location-image.png", cx + dx, sy - 10, S - 0.2)
        label(cr, name, cx + dx, sy + 44, 25 if big else 17, fill=(255, 255, 255) if big else (250, 77, 30), outline=(77, 34, 15))
        if k < 2:
            sprite(cr, "arrow-image.png", cx + dx + sw / 4 - 30 * (k == 0) + 30 * (k == 1) - 0, sy - 10, S - 0.2)
    lw, lh = size("large_box.png", S - 0.1)
    ly = sy + sh / 2 + 10 + lh * 0.95 / 2
    sprite(cr, "large_box.png", cx, ly, sx=S - 0.1, sy=S - 0.15)
    bx = cx + lw / 2 - 30 - 40
    sprite(cr, "shadow.png", bx, ly - 30, S - 0.1)
    sprite(cr, "big-coins.png", bx, ly - 60, S - 0.1)
    sprite(cr, "circle.png", bx + 26, ly - 84, S - 0.35)
    label(cr, "5", bx + 26, ly - 86, 26)
    label(cr, "COINS COLLECTED", bx - 60, ly - 58, 36, outline=(75, 34, 16), ax=1)
    label(cr, "GIFT", cx - lw / 2 + 40, ly + 60, 34, outline=(75, 34, 16), ax=0)
    pw, ph = size("Progress_barBg.png", S - 0.3)
    px = cx - lw / 2 + 150 + pw / 2
    sprite(cr, "Progress_barBg.png", px, ly + 60, S - 0.3)
    s2 = img("Progress_bar_filler.png")
    cr.save()
    cr.rectangle(px - pw / 2, ly + 40, pw * 0.6, 60)
    cr.clip()
    sprite(cr, "Progress_bar_filler.png", px, ly + 60, S - 0.3)
    cr.restore()
    sprite(cr, "gift-image.png", cx + lw / 2 - 60, ly + 56, S - 0.1)
    sprite(cr, "gift_countBg.png", cx + lw / 2 - 36, ly + 22, S - 0.3)
    label(cr, "3/5", cx + lw / 2 - 36, ly + 20, 20)
    bw, bh = size("empty_smallButton.png", S - 0.1)
    yb = cy + bgh / 2 + 20
    sprite(cr, "empty_smallButton.png", cx - bw / 2 - 10, yb, S - 0.1)
    label(cr, "DOUBLE", cx - bw / 2 - 10, yb - 6, 28, outline=(53, 126, 32))
    sprite(cr, "empty_smallButton.png", cx + bw / 2 + 10, yb, S - 0.1)
    label(cr, "NEXT", cx + bw / 2 + 10, yb - 6, 36, outline=(53, 126, 32))
    surf.write_to_png(path)


def country_picker(path):
    surf, cr = canvas()
    cr.set_source_rgb(47 / 255, 52 / 255, 56 / 255)
    cr.paint()
    sprite(cr, "Splash-bg.jpg", W / 2, H / 2, S)
    bw, bh = size("more-games-button.png", S)
    sprite(cr, "more-games-button.png", 10 + bw / 2, 10 + bh / 2, S)
    sprite(cr, "back.png", 10 + bw / 2, 10 + bh / 2 - 15 * S, S)
    tw, th = size("Challenge World.png", S)
    sprite(cr, "Challenge World.png", W / 2, 10 + bh + th / 2, S)
    uw, uh = size("up-arrow_Btn.png", S)
    uy = 10 + bh + th + uh / 2
    sprite(cr, "up-arrow_Btn.png", W / 2, uy, S, alpha=150 / 255)
    sprite(cr, "down-arrow_Btn.png", W / 2, H - 10 - uh / 2, S)
    rw, rh = size("coins_popup_Bg.png")
    row_h = rh * (S + 0.6)
    y = uy + uh / 2 + 20 + row_h / 2
    countries = ["America", "Australia", "England", "Russia", "Indonesia"]
    for t, c in enumerate(countries):
        unlocked = t < 2
        sprite(cr, "coins_popup_Bg.png" if unlocked else "popup-box_black.png", W / 2, y, sx=S + 0.05, sy=S + 0.6)
        ph = row_h - 40
        left = W / 2 - rw * (S + 0.05) / 2
        right = W / 2 + rw * (S + 0.05) / 2
        sprite(cr, f"Countries/{c}.png", right - 20 - ph * 4 / 3 / 2, y - 10, ph / 360)
        if unlocked:
            pw, phh = size("Buy_button.png", S)
            sprite(cr, "Buy_button.png", left + 30 + pw / 2, y + 24, S)
            label(cr, "PLAY", left + 30 + pw / 2, y + 18, 38, outline=(53, 126, 32))
            label(cr, c.upper(), left + 30, y - 44, 40, outline=(0, 0, 0), ax=0)
        else:
            lw, lh = size("lock-image.png", S)
            sprite(cr, "lock-image.png", left + 90, y + 20, S)
            label(cr, c.upper(), left + 90 + 60, y - 44, 40, outline=(0, 0, 0))
        y += row_h + 5
    surf.write_to_png(path)


def daily_reward(path):
    surf, cr = canvas()
    sprite(cr, "Splash-bg.jpg", W / 2, H / 2, S)
    cr.set_source_rgba(0, 0, 0, 0.6)
    cr.paint()
    bgw, bgh = size("PopUp_Bg.png", S)
    cx, cy = W / 2, H / 2
    sprite(cr, "PopUp_Bg.png", cx, cy, S)
    top = cy - bgh / 2
    sprite(cr, "PopUp_Top.png", cx, top + 10, S)
    label(cr, "DAILY REWARD", cx, top + 2, 44, fill=(255, 244, 55), outline=(196, 56, 63), width=3)
    sprite(cr, "close_button.png", cx + bgw / 2 - 40, top + 40, S)
    label(cr, "COME BACK EVERY DAY!", cx, top + 110, 30, outline=(76, 33, 14), width=3)
    lw, lh = size("large_box.png", S)
    ly = top + 150 + lh * 0.75
    sprite(cr, "large_box.png", cx, ly, sx=S, sy=S * 1.5)
    tw, th = size("daily_reward_Norm.png", S)
    x0 = cx - lw / 2 + 15 + tw / 2
    y0 = ly - lh * 0.75 + 30 + th / 2
    for d in range(7):
        row = 0 if d < 4 else 1
        k = d if d < 4 else d - 4
        x = x0 + k * (tw + 5) + (0 if row == 0 else tw / 2 + 5)
        y = y0 + row * (th + 60)
        now = d == 2
        sprite(cr, "daily_reward_Select.png" if now else "daily_reward_Norm.png", x, y, S, alpha=150 / 255 if d < 2 else 1)
        if now:
            sprite(cr, "coins_glow.png", x, y - 20, S)
        sprite(cr, "big-coins.png", x, y - 20, S - 0.1)
        label(cr, str([25, 50, 75, 100, 125, 150, 200][d]), x, y + 36, 34, outline=(23, 117, 150) if now else None)
        label(cr, f"DAY {d + 1}", x, y + th / 2 + 22, 26, outline=(76, 33, 14))
        if d < 2:
            sprite(cr, "right-image.png", x, y, S)
    bw, bh = size("large_button.png", S)
    by = ly + lh * 0.75 + 20 + bh / 2
    sprite(cr, "large_button.png", cx, by, S)
    label(cr, "COLLECT 75", cx - 20, by - 6, 34, outline=(53, 126, 32))
    sprite(cr, "big-coins.png", cx + 130, by - 6, S - 0.3)
    mw, mh = size("medium_button.png", S)
    sprite(cr, "medium_button.png", cx, by + bh / 2 + 10 + mh / 2, S)
    label(cr, "DOUBLE IT", cx, by + bh / 2 + 4 + mh / 2, 30, outline=(194, 82, 12))
    surf.write_to_png(path)


def settings(path):
    surf, cr = canvas()
    cr.set_source_surface(cairo.ImageSurface.create_from_png(os.path.join(OUT, "screen_level_map.png")))
    cr.paint()
    cr.set_source_rgba(0, 0, 0, 0.6)
    cr.paint()
    bgw, bgh = size("PopUp_Bg.png", S)
    cx, cy = W / 2, H / 2
    sprite(cr, "PopUp_Bg.png", cx, cy, S)
    top = cy - bgh / 2
    sprite(cr, "PopUp_Top.png", cx, top + 10, S)
    label(cr, "SETTINGS", cx, top + 2, 46, fill=(255, 244, 55), outline=(196, 56, 63), width=3)
    sprite(cr, "close_button.png", cx + bgw / 2 - 40, top + 40, S)
    sw, sh = size("small_button.png", S)
    y = top + 110 + sh / 2
    for k, (icon, text, off) in enumerate((("sound-on.png", "SOUND", False), ("music-on.png", "MUSIC", True))):
        x = cx + (-1 if k == 0 else 1) * (sw / 2 + 5)
        sprite(cr, "small_button.png", x, y, S)
        sprite(cr, icon, x - sw / 2 + 45, y - 5, S)
        if off:
            sprite(cr, "off-image.png", x - sw / 2 + 45, y - 5, S)
        label(cr, text, x + 25, y - 6, 30, outline=(18, 119, 154))
    lw, lh = size("large_button.png", S)
    for icon, text in (("notification-on.png", "NOTIFICATION"), ("language.png", "LANGUAGE"), ("haw-to-play.png", "HOW TO PLAY"),
                       ("feedback.png", "FEEDBACK")):
        y += lh * 1.25
        sprite(cr, "large_button.png", cx, y, S)
        sprite(cr, icon, cx - lw / 2 + 50, y - 5, S)
        label(cr, text, cx + 20, y - 6, 30, outline=(53, 126, 32))
    ew, eh = size("empty_smallButton.png", S)
    y += lh * 1.4
    for k, text in enumerate(("RATE", "SHARE")):
        x = cx + (-1 if k == 0 else 1) * (ew / 2 + 10)
        sprite(cr, "empty_smallButton.png", x, y, S)
        label(cr, text, x, y - 6, 36, outline=(53, 126, 32))
    surf.write_to_png(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    game_screen(os.path.join(OUT, "screen_game.png"))
    level_map(os.path.join(OUT, "screen_level_map.png"))
    main_menu(os.path.join(OUT, "screen_main_menu.png"))
    level_complete(os.path.join(OUT, "screen_level_complete.png"))
    country_picker(os.path.join(OUT, "screen_country_picker.png"))
    daily_reward(os.path.join(OUT, "screen_daily_reward.png"))
    settings(os.path.join(OUT, "screen_settings.png"))
    for name in ("screen_game", "screen_level_map", "screen_main_menu", "screen_level_complete",
                 "screen_country_picker", "screen_daily_reward", "screen_settings"):
        p = os.path.join(OUT, name + ".png")
        subprocess.run(["pngquant", "--quality", "70-95", "--force", "--strip", "--output", p, p], check=True)
        print(p)


if __name__ == "__main__":
    sys.exit(main())
