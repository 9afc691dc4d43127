"""Illustrated postcards for countries, Indian states and places, read from the place map."""
import hashlib
import json
import os
import re

from .landmarks import LANDMARKS, palm
from .svg import doc, lin, rad, uid

W, H = 480, 360
PAD = 12

# Sky moods: (sky top, sky bottom, sun, far hills, silhouette, window light)
MOODS = {
    "day": ("#5EC4F2", "#D8F4FF", "#FFF3B0", "#8FCBD8", "#3E5C8A", "#FFF3B0"),
    "sunset": ("#7A3A9C", "#FFB06A", "#FFE27A", "#C26A8A", "#4A1D5C", "#FFD27A"),
    "dusk": ("#2A1A5E", "#E0708A", "#FFF1D0", "#6A3A7A", "#22103A", "#FFC84A"),
    "morning": ("#FF9AA8", "#FFE8B8", "#FFFFFF", "#E4A0A0", "#7A3050", "#FFF3B0"),
}

# Ground by landscape: (back ground, front ground)
GROUNDS = {
    "green": ("#7CC45A", "#4E9E3A"),
    "sand": ("#F2C57A", "#D99A4E"),
    "red": ("#E0794A", "#B0502E"),
    "snow": ("#EAF4FF", "#BFD4EA"),
    "water": ("#4FB3D9", "#2A86B8"),
    "city": ("#9A8AB0", "#6E5E86"),
}

# Per country: flag colours for the ribbon, default landmarks and landscapes, moods.
COUNTRIES = {
    "India": (("#FF9933", "#FFFFFF", "#138808"), ["domed_palace", "arch_gate", "curved_temple", "fort"], ["green", "sand"]),
    "America": (("#B22234", "#FFFFFF", "#3C3B6E"), ["statue", "skyscrapers", "suspension_bridge", "mesas", "capitol"], ["green", "red", "city"]),
    "Australia": (("#00247D", "#FFFFFF", "#CF142B"), ["opera_sails", "monolith", "lighthouse", "palms"], ["red", "sand", "water"]),
    "England": (("#CF142B", "#FFFFFF", "#00247D"), ["clock_tower", "castle", "suspension_bridge", "lighthouse"], ["green", "city"]),
    "Russia": (("#FFFFFF", "#0039A6", "#D52B1E"), ["onion_domes", "pine_lake", "column_gate", "snow_peak"], ["snow", "green"]),
    "Indonesia": (("#CE1126", "#FFFFFF", "#CE1126"), ["step_pyramid", "volcano", "rice_terraces", "palms"], ["green", "water"]),
    "Japan": (("#FFFFFF", "#BC002D", "#FFFFFF"), ["pagoda", "torii", "snow_peak", "needle_tower"], ["green", "city"]),
    "Brazil": (("#009C3B", "#FFDF00", "#002776"), ["summit_figure", "waterfall", "palms", "skyscrapers"], ["green", "water"]),
    "France": (("#0055A4", "#FFFFFF", "#EF4135"), ["lattice_tower", "arch_gate", "castle", "twin_spires"], ["green", "city"]),
    "Canada": (("#D52B1E", "#FFFFFF", "#D52B1E"), ["pine_lake", "needle_tower", "waterfall", "snow_peak"], ["green", "snow"]),
    "Germany": (("#000000", "#DD0000", "#FFCE00"), ["column_gate", "castle", "twin_spires", "windmill"], ["green", "city"]),
}

# Names that suggest a landmark or landscape; matched against the lower-cased name without spaces or marks.
# An optional fourth entry is the colour the sight is known for. Country-specific entries come first.
COUNTRY_KEYWORDS = {
    "Japan": [("yokohama", "skyscrapers", "water"), ("osaka|himeji|nagoya|matsumoto|kumamoto|castle", "japan_castle", "green"),
              ("sapporo|hokkaido|nagano|alps", "snow_peak", "snow"), ("okinawa|beach", "palms", "water")],
    "India": [("orissa|odisha|konark", "sun_wheel", "sand"), ("uttarpradesh|agra|taj", "domed_palace", "green", "#EDE4F4"), ("karnataka|mysore", "palace_wide", "green"),
              ("maharas|mumbai|gateway", "gateway", "water"), ("punjab|amritsar|golden", "domed_palace", "water", "#E8A21C"),
              ("goa", "church_facade", "sand"), ("jammu|kashmir|srinagar", "snow_peak", "water")],
    "Germany": [("stuttgart", "needle_tower", "green"), ("leipzig", "church_facade", "city"), ("munich|munchen|bavaria|frauenkirche", "twin_spires", "green"), ("hamburg|harbour", "canal_bridge", "water"),
                ("blackforest|schwarzwald", "pine_lake", "green"), ("dresden", "capitol", "water"), ("rhine|mosel", "castle", "water")],
    "Canada": [("winnipeg", "capitol", "green"), ("ottawa|parliament", "clock_tower", "green"), ("montreal", "twin_spires", "city"),
               ("quebec", "castle", "water"), ("halifax|peggy|newfoundland|princeedward", "lighthouse", "water")],
    "Brazil": [("curitiba", "capitol", "green"), ("rio|christ|corcovado|sugarloaf", "summit_figure", "water"), ("amazon|manaus|pantanal|belem", "rainforest", "water"),
               ("salvador|olinda|ouropreto", "church_facade", "green"), ("brasilia", "capitol", "green"),
               ("recife|fortaleza|natal|florianopolis|buzios", "palms", "water")],
    "England": [("liverpool", "clock_tower", "water"), ("birmingham", "skyscrapers", "city"), ("bath", "column_gate", "green"), ("stonehenge|salisbury|avebury", "stones", "green"), ("oxford|cambridge", "twin_spires", "green"),
                ("brighton|dover|cornwall|devon", "lighthouse", "water"), ("lakedistrict|peak", "pine_lake", "green")],
    "Russia": [("novosibirsk", "capitol", "snow"), ("volgograd", "statue", "green"), ("petersburg", "palace_wide", "water"), ("kazan", "four_minarets", "snow"), ("yekaterinburg", "onion_domes", "green"), ("vladivostok", "suspension_bridge", "water"), ("kamchatka|klyuchevskaya", "volcano", "snow"),
               ("sochi|caucasus", "snow_peak", "green"), ("murmansk|siberia|yakutsk|norilsk", "pine_lake", "snow")],
    "Indonesia": [("surabaya", "suspension_bridge", "water"), ("medan", "domed_palace", "green"), ("makassar", "palms", "water"), ("komodo|rajaampat|island|gili|lombok|borneo|kalimantan|papua|sulawesi|maluku", "palms", "water"),
                  ("bandung|bromo|merapi|rinjani|kelimutu|toba", "volcano", "green")],
    "France": [("toulouse", "capitol", "city"), ("versailles", "palace_wide", "green"), ("bordeaux|champagne|burgundy|bourgogne|vineyard|alsace", "tea_hills", "green", "#6E8A2E"),
               ("provence|lavender|valensole", "tea_hills", "green", "#8A5AC8"), ("nice|cannes|riviera|corsica", "palms", "water"),
               ("marseille|brittany|normandy", "lighthouse", "water"), ("strasbourg|reims|chartres", "twin_spires", "city")],
    "Australia": [("brisbane", "truss_bridge", "water"), ("adelaide", "church_facade", "green"), ("hobart", "harbour_mountain", "water"), ("canberra", "parliament_flagpole", "green"),
                  ("melbourne", "arts_spire", "city"), ("perth", "bell_tower", "water"), ("goldcoast", "surf_towers", "water"), ("reef|barrier|whitsunday|cairns", "coral_reef", "water"),
                  ("bluemountains|tasmania", "pine_lake", "green")],
    "America": [("losangeles|hollywood", "palms", "sand"), ("boston", "lighthouse", "water"), ("vegas|losangeles|hollywood|texas|houston|dallas", "skyscrapers", "sand"), ("hawaii|honolulu|florida", "palms", "water"),
                ("alaska|denali|colorado", "snow_peak", "snow"), ("yellowstone|yosemite", "pine_lake", "green")],
}

KEYWORDS = [
    ("paris|eiffel", "lattice_tower", "city"), ("london|bigben|westminster", "clock_tower", "city"),
    ("moscow|kremlin|kazan|petersburg", "onion_domes", "snow"), ("sydney|opera", "opera_sails", "water"),
    ("uluru|ayers|alice|outback|northernterritory", "monolith", "red"), ("kyoto|nara|pagoda|temple", "pagoda", "green"),
    ("fuji|alps|everest|himalaya|rock(y|ies)|elbrus|zugspitze|kilimanjaro|whistler|banff|chamonix", "snow_peak", "snow"),
    ("hiroshima|shrine|miyajima|nikko", "torii", "water"), ("tokyo|skytree|toronto|seattle|cntower", "needle_tower", "city"),
    ("agra|taj|uttarpradesh", "domed_palace", "green"), ("tamilnadu|madurai|chennai|thanjavur", "gopuram", "green"),
    ("orissa|odisha|konark|puri|bhubaneswar|andhra|tirupati", "curved_temple", "sand"),
    ("delhi|arc|triomphe", "arch_gate", "city"), ("rajasthan|jaipur|jodhpur|jaisalmer|thar", "dunes_camel", "sand"),
    ("kerala|bali|beach|goldcoast|cairns|lombok|copacabana|miami|hawaii|andaman", "palms", "water"),
    ("telangana|hyderabad|charminar", "four_minarets", "sand"), ("bengal|kolkata|howrah|sanfrancisco|goldengate|brooklyn", "suspension_bridge", "water"),
    ("newyork|chicago|jakarta|dubai|saopaulo|manhattan|frankfurt|melbourne|calgary", "skyscrapers", "city"),
    ("washington|capitol", "capitol", "city"), ("grandcanyon|arizona|utah|nevada|monumentvalley", "mesas", "red"),
    ("liberty|gujarat|unity", "statue", "green"), ("bihar|bodh|madhya|sanchi|sarnath|sikkim|ladakh", "stupa", "green"),
    ("borobudur|yogyakarta|java|prambanan", "step_pyramid", "green"), ("bromo|krakatoa|volcano|merapi|sumatra", "volcano", "sand"),
    ("assam|darjeeling|meghalaya|tea|munnar", "tea_hills", "green"), ("himachal|kashmir|uttarakhand|shimla|manali", "snow_peak", "snow"),
    ("niagara|iguazu|iguacu|waterfall|falls|jharkhand|chhattisgarh", "waterfall", "water"),
    ("castle|neuschwanstein|edinburgh|windsor|loire|heidelberg", "castle", "green"),
    ("cologne|koln|notredame|cathedral|york|canterbury|reims", "twin_spires", "city"), ("berlin|brandenburg|athens", "column_gate", "city"),
    ("lighthouse|tasmania|novascotia|maine|perth", "lighthouse", "water"),
    ("amsterdam|windmill|bremen", "windmill", "green"), ("vancouver|alberta|yukon|baikal|ontario|britishcolumbia|lake", "pine_lake", "green"),
    ("venice|canal|manchester|liverpool|bristol", "canal_bridge", "water"),
    ("ubud|terrace", "rice_terraces", "green"), ("michel|abbey", "castle", "water"),
]

MOOD_ORDER = ["day", "sunset", "morning", "dusk"]

LAND_INK = {
    "mesas": ("#C0562E", "#7A2E24", "#FFB07A"), "monolith": ("#C8582E", "#6E2430", "#FFB07A"),
    "tea_hills": ("#3E9A3A", "#24552E", "#9BE07A"), "rice_terraces": ("#4EA83A", "#2A5A2E", "#9BE07A"),
    "waterfall": ("#2E6E3A", "#1E3A2E", "#D8F4FF"), "volcano": ("#6E4A3A", "#3A1E2A", "#FFB07A"),
    "pine_lake": ("#2E6E4A", "#1E3A34", "#D8F4FF"),
}

# Daylight silhouettes take a colour of the place instead of one shared blue.
DAY_INK = {
    "India": "#8A3B52", "America": "#2E6E66", "Australia": "#7A3E5A", "England": "#3E3A6E", "Russia": "#8A2E40",
    "Indonesia": "#6E3A2A", "Japan": "#A0303E", "Brazil": "#2E5E48", "France": "#34467E", "Canada": "#8A2E2E",
    "Germany": "#5A4032",
}


def _h(name):
    return int(hashlib.sha256(name.encode("utf-8")).hexdigest(), 16)


def _key(name):
    """Lower-case letters only, accents folded, so "São Paulo" matches "saopaulo"."""
    import unicodedata

    folded = unicodedata.normalize("NFKD", name.lower())
    return re.sub(r"[^a-z]", "", "".join(ch for ch in folded if not unicodedata.combining(ch)))


def choose(country, name):
    """Landmark, ground, mood and any signature colour for a place; deterministic for a given name."""
    key = _key(name)
    flags, pool, grounds = COUNTRIES.get(country, COUNTRIES["India"])
    hv = _h(country + "/" + name)
    mood = MOOD_ORDER[(hv // 31) % len(MOOD_ORDER)]
    for entry in COUNTRY_KEYWORDS.get(country, []) + KEYWORDS:
        if re.search(entry[0], key):
            return entry[1], entry[2], mood, (entry[3] if len(entry) > 3 else None)
    return pool[hv % len(pool)], grounds[(hv // 7) % len(grounds)], mood, None


def _clouds(seed, colour):
    import random

    rnd = random.Random(seed)
    out = ""
    for _ in range(3):
        x, y, s = rnd.uniform(40, W - 40), rnd.uniform(40, 130), rnd.uniform(0.6, 1.1)
        out += (
            f'<g transform="translate({x:.0f},{y:.0f}) scale({s:.2f})" fill="{colour}" opacity="0.8">'
            '<ellipse cx="0" cy="0" rx="46" ry="16"/><ellipse cx="-18" cy="-10" rx="22" ry="16"/>'
            '<ellipse cx="14" cy="-14" rx="26" ry="20"/></g>'
        )
    return out


def _hills(colour, base, amp, phase, opacity=1.0):
    pts = [f"M0 {H}"]
    for i in range(0, 9):
        x = i * W / 8
        y = base - amp * (0.5 + 0.5 * __import__("math").sin(i * 1.3 + phase))
        pts.append(f"L{x:.0f} {y:.0f}")
    pts.append(f"L{W} {H} Z")
    return f'<path d="{" ".join(pts)}" fill="{colour}" opacity="{opacity}"/>'


def scene(country, name, lm=None, ground=None, mood=None):
    """The picture inside the card frame, drawn on the full card canvas."""
    c_lm, c_ground, c_mood, ink = choose(country, name)
    if lm:
        ink = None
    lm, ground, mood = lm or c_lm, ground or c_ground, mood or c_mood
    sky_t, sky_b, sun, far, sil, win = MOODS[mood]
    if mood in ("day", "morning"):
        sil = DAY_INK.get(country, sil)
    if lm in LAND_INK:
        # Landscapes keep the colour of their rock or leaves, darker when the light is low.
        sil, win = LAND_INK[lm][0 if mood in ("day", "morning") else 1], LAND_INK[lm][2]
    if ink:
        sil = ink
    g_back, g_front = GROUNDS[ground]
    hv = _h(name)
    sg, sd = lin([(0, sky_t), (1, sky_b)])
    sunx, suny = 110 + hv % 260, 90 + (hv // 5) % 50
    glow, gd = rad([(0, sun, 0.9), (0.3, sun, 0.5), (1, sun, 0)])
    body = (
        f'<rect width="{W}" height="{H}" fill="url(#{sg})"/>'
        f'<circle cx="{sunx}" cy="{suny}" r="110" fill="url(#{glow})"/><circle cx="{sunx}" cy="{suny}" r="32" fill="{sun}"/>'
        + _clouds(hv, "#FFFFFF" if mood in ("day", "morning") else "#FFD6E0")
        + _hills(far, 250, 60, hv % 7, 0.75)
    )
    base_y = 292
    if ground == "water":
        wg, wd = lin([(0, g_back), (1, g_front)])
        sd += wd
        body += f'<rect x="0" y="{base_y - 6}" width="{W}" height="{H - base_y + 6}" fill="url(#{wg})"/>'
        body += "".join(
            f'<path d="M{x} {y} q14 -6 28 0" stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.5"/>'
            for x, y in ((60, 318), (200, 330), (330, 312), (400, 340), (130, 345))
        )
    else:
        body += _hills(g_back, base_y + 6, 18, hv % 5)
    scale = 0.78 if lm not in ("snow_peak", "volcano", "monolith", "mesas", "tea_hills", "rice_terraces", "waterfall", "pine_lake", "dunes_camel", "palms", "canal_bridge", "rainforest") else 1.0
    body += f'<g transform="translate({W / 2},{base_y}) scale({scale})" filter="url(#shade)">{LANDMARKS[lm](sil, win)}</g>'
    if ground != "water":
        body += f'<path d="M0 {base_y + 10} Q{W / 2} {base_y - 6} {W} {base_y + 14} V{H} H0 Z" fill="{g_front}"/>'
        if ground in ("green", "sand") and lm not in ("palms",):
            body += palm(40, base_y + 40, 0.55, g_front if ground == "sand" else "#2E6E2A") if hv % 3 == 0 else ""
    return body, sd + gd


def card(country, name, flags=None):
    """A postcard: white frame, rounded picture, soft shadow; a country's own card carries its flag."""
    if flags and country in COUNTRIES:
        # The country card shows its best-known sight, in daylight.
        body, defs = scene(country, name, COUNTRIES[country][1][0], COUNTRIES[country][2][0], "day")
    else:
        body, defs = scene(country, name)
    cid = uid("clip")
    defs += f'<clipPath id="{cid}"><rect x="{PAD}" y="{PAD}" width="{W - 2 * PAD}" height="{H - 2 * PAD - 8}" rx="26"/></clipPath>'
    out = (
        f'<g filter="url(#soft)"><rect x="2" y="2" width="{W - 4}" height="{H - 12}" rx="34" fill="#FFFFFF"/></g>'
        f'<g clip-path="url(#{cid})">{body}</g>'
        f'<rect x="{PAD}" y="{PAD}" width="{W - 2 * PAD}" height="{H - 2 * PAD - 8}" rx="26" fill="none" stroke="#000" stroke-opacity="0.08" stroke-width="2"/>'
    )
    if flags:
        from .flags import FLAGS

        fid = uid("f")
        defs += f'<clipPath id="{fid}"><rect width="90" height="60" rx="8"/></clipPath>'
        out += (
            f'<g transform="translate({W - PAD - 104},{PAD + 14})" filter="url(#shade)">'
            f'<rect x="-4" y="-4" width="98" height="68" rx="11" fill="#FFFFFF"/>'
            f'<g clip-path="url(#{fid})">{FLAGS.get(country, "")}</g></g>'
        )
    return doc(W, H, out, defs)


def skyline(w, h, c1, c2):
    """A band of landmarks from every country for the title screen."""
    order = ["lattice_tower", "pagoda", "domed_palace", "clock_tower", "opera_sails", "onion_domes", "statue"]
    base = h - 96
    out = ""
    for i, lm in enumerate(order):
        x = 70 + i * (w - 140) / (len(order) - 1)
        s = 0.62 + 0.14 * ((i * 5) % 3)
        out += f'<g transform="translate({x:.0f},{base + 6}) scale({s:.2f})">{LANDMARKS[lm](c1, "#FFC84A")}</g>'
    g, d = lin([(0, c1), (1, c2)])
    out += f'{d}<path d="M0 {base} Q{w / 2} {base - 26} {w} {base} V{h} H0 Z" fill="url(#{g})"/>'
    return out


def place_jobs(root):
    """Every (asset path, svg) of the place map: countries, Indian states, other countries' places."""
    path = os.path.join(root, "Regions_Data.json")
    jobs = []
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        data = {}
    countries = list(data.get("Countries", [])) or list(COUNTRIES)
    states = data.get("Cntry_States", {})
    for c in countries:
        if not isinstance(c, str) or "/" in c or c.startswith("."):
            continue
        # A country we have no flag for still gets a card, drawn like one of its places.
        jobs.append((f"Countries/{c}.png", lambda c=c: card(c, c, COUNTRIES[c][0] if c in COUNTRIES else None)))
    for c in countries:
        for p in states.get(c, []) if isinstance(states.get(c), list) else []:
            if not isinstance(p, str) or "/" in p or p.startswith("."):
                continue
            dest = f"In_Regions/{p}.png" if c == "India" else f"{c}/{p}.png"
            jobs.append((dest, lambda c=c, p=p: card(c, p)))
    return jobs
