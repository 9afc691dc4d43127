"""The browser game end to end: built with scripts/web/build.sh, served by lexavo-server (--static on the web
folder, SQLite), played in Debian's headless Chromium through the DevTools protocol.

Checks: ?autoplay=3&lang=HINDI plays three levels (console lines); a reload and a closed tab keep that progress
(IndexedDB), and a second tab does not start over the first; a touch drag across the wheel spells the first
answer of level 1; the sound plays through Web Audio; a screenshot of that game screen is not blank and, like the
menu's, shows the game up to every edge (no black bars); a turned phone keeps the game in the middle; Escape is the back key; an account's progress pushed to the server comes back when
the page signs in to it, from the same origin and from another one that allows the page's (CORS); a refused or
a full storage is told and the game plays on; the meaning card's speaker button, touched, says the word in HINDI
and in TAMIL through Web Audio, with only that language's voice fetched; a touch on a text field puts the page's
input over it and what is typed there reaches the field within its limits. Prints the sizes of the web folder and
the time to the first frame.
Exits 77 (skipped) only when Chromium cannot start.

usage: web_check.py REPO WEB_BUILD_DIR LEXAVO_SERVER WORK_DIR
With LEXAVO_WEB_SHOTS=DIR it also writes phone-size screenshots (390x844 at pixel ratio 3) of the menu, the India
map in HINDI and a TAMIL level there.
"""
import base64
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import webapp_check  # noqa: E402

repo, web_build, server_bin, work = sys.argv[1:5]
failures = []
PASSWORD = "ann-password-1"


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def png_is_blank(path):
    """True when the picture is one colour (or nearly): its rows, unfiltered, hold few distinct pixels."""
    data = open(path, "rb").read()
    width, height = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    raw, pos = b"", 8
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        if data[pos + 4:pos + 8] == b"IDAT":
            raw += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    pixels = zlib.decompress(raw)
    stride = (len(pixels) // height) - 1
    colours = set()
    for row in range(0, height, max(1, height // 60)):
        line = pixels[row * (stride + 1) + 1:(row + 1) * (stride + 1)]
        # Filtered bytes differ from pixels, but a one-colour picture stays a handful of byte values either way.
        colours.update(line[i:i + 4] for i in range(0, len(line), 4 * max(1, width // 60)))
    return len(colours) < 20


def black_edges(page):
    """The edges (top, bottom, left, right) of the page's picture that are mostly black, as bars would be."""
    width, height = page.evaluate("innerWidth"), page.evaluate("innerHeight")
    strips = {"top": (0, 0, width, 1), "bottom": (0, height - 1, width, 1), "left": (0, 0, 1, height),
              "right": (width - 1, 0, 1, height)}
    black = []
    for edge, (x, y, w, h) in strips.items():
        data = page.call("Page.captureScreenshot", format="png", timeout=60,
                         clip={"x": x, "y": y, "width": w, "height": h, "scale": 1})["data"]
        pixels = png_pixels(base64.b64decode(data))
        dark = sum(1 for r, g, b in pixels if max(r, g, b) < 12)
        if dark > 0.02 * len(pixels):
            black.append(edge)
    return black


def png_pixels(data):
    """The RGB pixels of an 8-bit RGB or RGBA PNG, row after row."""
    width, height, kind = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big"), data[25]
    channels = 4 if kind == 6 else 3
    raw, pos = b"", 8
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        if data[pos + 4:pos + 8] == b"IDAT":
            raw += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, stride, out, prev = zlib.decompress(raw), width * channels, [], bytearray(width * channels)
    for row in range(height):
        kind_of_filter, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a, b = line[i - channels] if i >= channels else 0, prev[i]
            c = prev[i - channels] if i >= channels else 0
            p = a + b - c
            guess = (0, a, b, (a + b) // 2,
                     a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c)
            line[i] = (line[i] + guess[kind_of_filter]) & 255
        out += [tuple(line[i:i + 3]) for i in range(0, stride, channels)]
        prev = line
    return out


def sizes(folder):
    import glob
    for pattern in ("lexavo.*.wasm", "lexavo.*.js", "packs/core.*.pack", "index.html"):
        for path in glob.glob(os.path.join(folder, pattern)):
            raw = os.path.getsize(path)
            coded = [f"{twin[1:]} {os.path.getsize(path + twin) / 1e6:.2f} MB" for twin in (".br", ".gz")
                     if os.path.exists(path + twin)]
            print(f"size {os.path.relpath(path, folder)}: {raw / 1e6:.2f} MB, " + ", ".join(coded))


def http(base, method, path, token=None, body=None):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(base + path, method=method, data=data)
    if token:
        request.add_header("Authorization", "Bearer " + token)
    if body is not None:
        request.add_header("Content-Type", "application/json")
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read() or b"{}")


def state(page, what):
    return page.evaluate(f"window.lexavoState ? lexavoState({what!r}) : null")


def on_screen(page, name):
    """True once the screen `name` is on show and no transition runs."""
    screen = state(page, "screen") or {}
    return screen.get("screen") == name and not screen.get("transition")


def stored(page):
    """True once the page's files are all in IndexedDB (nothing changed since the last write-back)."""
    return page.evaluate("!!(window.Module && Module.lexavoStorage && !Module.lexavoStorage.busy && "
                         "Module.lexavoStorageSnapshot() === Module.lexavoStorage.synced)")


def open_game(browser, base, query, context, **metrics):
    page = browser.new_page(context=context, **metrics)
    page.navigate(f"{base}/index.html?{query}")
    page.wait_for("the game to run", lambda: state(page, "prefs") is not None, 60)
    return page


drag_word = devtools.drag_word


def autoplay_and_reload(browser, base):
    context = browser.new_context()
    page = browser.new_page(context=context, scale=1)
    started = time.monotonic()
    page.navigate(f"{base}/index.html?autoplay=3&lang=HINDI&speed=8")
    first = page.wait_for_console("lexavo: first frame at", 60)
    print(f"first screen: {first} (loopback, headless Chromium)")
    done = page.wait_for_console("autoplay done: levels 3", 400)
    levels = [line for line in page.console() if line.startswith("autoplay HINDI level")]
    check(f"autoplay plays three HINDI levels in {time.monotonic() - started:.0f} s ({done})",
          len(levels) == 3 and "levels 3" in done)
    page.wait_for("the saves to reach IndexedDB", lambda: stored(page), 30)
    level = state(page, "prefs").get("levelNumHINDI")
    check(f"three levels in the preferences (got {level})", level == 3)

    page.navigate(f"{base}/index.html?lang=HINDI")
    page.wait_for("the reloaded game", lambda: (state(page, "prefs") or {}).get("levelNumHINDI") is not None, 60)
    check(f"a reload keeps the progress (got {state(page, 'prefs').get('levelNumHINDI')})",
          state(page, "prefs").get("levelNumHINDI") == 3)
    browser.call("Target.closeTarget", targetId=page.target)
    page = open_game(browser, base, "lang=HINDI", context, scale=1)
    check(f"a closed tab keeps the progress (got {state(page, 'prefs').get('levelNumHINDI')})",
          state(page, "prefs").get("levelNumHINDI") == 3)
    # A second tab would write its own copy of the saves over the first's: it does not start.
    second = browser.new_page(context=context, scale=1)
    second.navigate(f"{base}/index.html?lang=HINDI")
    second.wait_for_console("already open in another tab", 30)
    check("a second tab of the same browser does not start", state(second, "prefs") is None)
    browser.call("Target.closeTarget", targetId=second.target)
    browser.call("Target.closeTarget", targetId=page.target)


# The browser refusing the page's storage outright, and a full one refusing each write.
BROKEN_STORAGE = (
    ("refused", "Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('denied', "
                "'SecurityError'); }});", "the browser refused the page's storage"),
    ("full", "IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };",
     "the page's storage refused to keep the saved files"),
)


def start_server(*args):
    """A lexavo-server on a free loopback port; returns the process and its base address (None when it failed)."""
    server = subprocess.Popen([server_bin, "--listen", "127.0.0.1:0", *args], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
    match = re.search(r":(\d+)\s*$", server.stdout.readline())
    return server, ("http://127.0.0.1:" + match.group(1)) if match else None


def other_cloud(browser, base):
    """?cloud= names a server of another origin, which lets the page's origin in (CORS)."""
    db = "sqlite:" + os.path.join(work, "other-cloud.db")
    subprocess.run([server_bin, "--db", db, "add-user", "ann"], input=PASSWORD + "\n", text=True,
                   capture_output=True, timeout=30)
    server, cloud = start_server("--db", db, "--allow-origin", base)
    try:
        check("the other cloud server starts", cloud is not None)
        session = http(cloud, "POST", "/v1/sessions", body={"name": "ann", "password": PASSWORD})
        http(cloud, "PUT", f"/v1/users/{session['userId']}/languages/HINDI", session["token"],
             {"currentLevel": 5, "coinCount": 777})
        page = open_game(browser, base, f"sign-in=ann&password={PASSWORD}&lang=HINDI&cloud={cloud}",
                         browser.new_context(), scale=1)
        page.wait_for_console("sign-in:", 60)
        restored = page.wait_for("the other cloud's levels",
                                 lambda: (state(page, "prefs") or {}).get("levelNumHINDI") == 5, 60)
        check("a cloud of another origin that allows the page's serves its sign-in and progress", restored)
        browser.call("Target.closeTarget", targetId=page.target)
    finally:
        server.terminate()
        server.wait(timeout=10)


def broken_storage(browser, base):
    for name, script, warning in BROKEN_STORAGE:
        page = browser.new_page(context=browser.new_context(), scale=1)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        page.navigate(f"{base}/index.html?lang=ENGLISH&open=menu")
        line = page.wait_for_console(warning, 60)
        check(f"{name} storage is told ({line!r})", warning in line)
        # The game plays on: its frames keep coming and the preferences keep their values in memory.
        frames = page.evaluate("new Promise(r => { let n = 0; const f = () => ++n < 10 ? requestAnimationFrame(f) : r(n);"
                               " requestAnimationFrame(f); })")
        check(f"the game runs on with {name} storage", frames == 10 and state(page, "prefs").get("Language") == "ENGLISH")
        banner = page.wait_for("the banner", lambda: (state(page, "screen") or {}).get("saveBanner"), 60)
        check(f"the player sees that progress cannot be saved ({name} storage)", banner)
        told = sum(warning in line for line in page.console())
        check(f"{name} storage is told once, not every frame (told {told} times)", told == 1)
        browser.call("Target.closeTarget", targetId=page.target)


def touch_drag(browser, base):
    page = open_game(browser, base, "lang=ENGLISH&level=1", browser.new_context())
    plan = page.wait_for("level 1 on show", lambda: (state(page, "level") or {}).get("tiles") and state(page, "level"),
                         60)
    page.browser.pump(1.0)  # the level's opening animation
    plan = state(page, "level")
    drag_word(page, plan)
    found = page.wait_for("the word to count", lambda: (state(page, "level") or {}).get("found", 0) >= 1 or None, 20)
    check(f"a touch drag spells {plan['word']!r} on level 1", found is True)
    audio = state(page, "audio")
    check(f"sound reaches Web Audio and an effect decodes and plays (got {audio})",
          audio and not audio["silent"] and audio["effectPlays"])
    shot = page.screenshot(os.path.join(work, "game-screen.png"))
    check("the game screen's screenshot is not blank", not png_is_blank(shot))
    bars = black_edges(page)
    check(f"the game screen reaches every edge of the phone (black at {bars})", not bars)
    # The phone turns: the canvas follows at the pixel ratio and the game stays in the middle, its backdrop beside it.
    page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True)
    turned = page.wait_for("the canvas to follow the turn", lambda: page.evaluate(
        "canvas.width === 844 * 3 && canvas.height === 390 * 3"), 20)
    centre = page.wait_for("the wheel to come to the middle",
                           lambda: abs((state(page, "level") or {"centre": [0]})["centre"][0] - 422) < 2 and
                           state(page, "level")["centre"], 20)
    check(f"a turned phone keeps the game in the middle at its pixel ratio (wheel at {centre})", turned and centre)
    browser.call("Target.closeTarget", targetId=page.target)


def calendar_names(browser, base):
    # The browser's ICU holds no locale data: the calendar's names come from the game's own table.
    page = open_game(browser, base, "lang=HINDI&open=menu", browser.new_context())
    page.wait_for("the menu screen", lambda: on_screen(page, "menu"), 90)
    names = state(page, "calendar")
    check(f"the Hindi calendar names its months and days (got {names})",
          names and names["months"][0] == "जनवरी" and names["weekdays"][0] == "सो" and all(names["months"]))


def whole_screen_menu(browser, base):
    page = browser.new_page(context=browser.new_context())
    # A notch of 47 CSS pixels and a home bar of 34, as the page's env(safe-area-inset-*) tells them.
    try:
        page.call("Emulation.setSafeAreaInsetsOverride", insets={"top": 47, "bottom": 34})
        notched = True
    except devtools.BrowserError:
        notched = False
    page.navigate(f"{base}/index.html?lang=ENGLISH&open=menu")
    page.wait_for("the menu", lambda: on_screen(page, "menu"), 90)
    bars = black_edges(page)
    check(f"the menu reaches every edge of the phone (black at {bars})", not bars)
    if notched:
        screen = state(page, "screen")
        check(f"the safe area leaves the notch and the home bar out (from {screen['safeTop']:.0f} to "
              f"{screen['safeBottom']:.0f} of 844)", screen["safeTop"] >= 46.5 and screen["safeBottom"] <= 810.5)
    browser.call("Target.closeTarget", targetId=page.target)


def escape_is_back(browser, base):
    page = open_game(browser, base, "lang=ENGLISH&open=map", browser.new_context(), scale=1)
    page.wait_for("the map", lambda: on_screen(page, "map"), 90)
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27,
                  nativeVirtualKeyCode=27)
    left = page.wait_for("the map to go", lambda: state(page, "screen")["screen"] != "map", 30)
    check("Escape is the back key (it leaves the map)", left)
    browser.call("Target.closeTarget", targetId=page.target)


def cloud_sign_in(browser, base):
    session = http(base, "POST", "/v1/sessions", body={"name": "ann", "password": PASSWORD})
    user, token = session["userId"], session["token"]
    http(base, "PUT", f"/v1/users/{user}/languages/HINDI", token, {"currentLevel": 7, "coinCount": 4321})
    page = open_game(browser, base, f"sign-in=ann&password={PASSWORD}&lang=HINDI", browser.new_context(), scale=1)
    page.wait_for_console("sign-in:", 60)
    check("the page signs in", any("sign-in: signed in as ann" in line for line in page.console()))
    restored = page.wait_for("the cloud's levels", lambda: (state(page, "prefs") or {}).get("levelNumHINDI") == 7, 60)
    check("signing in restores the account's seven HINDI levels", restored)
    check("the password is never written to the console", all(PASSWORD not in line for line in page.console()))
    browser.call("Target.closeTarget", targetId=page.target)


def phone_shots(browser, base, folder):
    os.makedirs(folder, exist_ok=True)
    for name, query, screen in (("menu", "lang=HINDI&open=menu", "menu"),
                                ("map-india-hindi", "lang=HINDI&open=map", "map"),
                                ("level-tamil", "lang=TAMIL&level=2", "level")):
        started = time.monotonic()
        page = open_game(browser, base, query, browser.new_context())
        page.wait_for(f"the {screen} screen", lambda: on_screen(page, screen), 90)
        shown = time.monotonic() - started
        # Its opening animations come to rest.
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            page.browser.pump(0.2)
        path = page.screenshot(os.path.join(folder, f"{name}.png"))
        print(f"shot {path} (the screen was up {shown:.1f} s after navigation)")
        browser.call("Target.closeTarget", targetId=page.target)


def speech_files(page):
    """The speech files the page fetched so far (paths under speech/)."""
    return page.evaluate("performance.getEntriesByType('resource').map(e => new URL(e.name).pathname.slice(1))"
                         ".filter(p => p.startsWith('speech/'))")


def settled(page, what, read, timeout=90):
    """The value of `read()` once it is there and stays the same for a moment (a pop-up done opening)."""
    last = [None]

    def same():
        now = read()
        steady = now and now == last[0]
        last[0] = now
        return steady and now
    return page.wait_for(what, lambda: same() or page.browser.pump(0.3), timeout)


def heard_word(page, speech):
    """What reached Web Audio of the last word: the press-to-first-sample time (ms) and the seconds of sound."""
    heard = page.evaluate("lexavoHeard(0)")
    after = [b for b in heard["blocks"] if b[0] >= speech["playedAtMs"] - 1]
    loud = [b for b in after if b[2] > 0]
    if not loud or not heard["rate"]:
        return None, 0.0
    # Blocks are fed back to back: the sound lasts from the first loud block to the end of the last one.
    first, last = loud[0], loud[-1]
    seconds = (after.index(last) - after.index(first) + 1) * first[1] / heard["rate"]
    return first[0] - heard["touchEnd"], seconds


def speaker_press(browser, base):
    """The meaning card's speaker button, touched, says the word in HINDI and in TAMIL through Web Audio, with only
    that language's voice fetched beside the shared data."""
    for language, voice in (("HINDI", "hi"), ("TAMIL", "ta")):
        page = open_game(browser, base, f"lang={language}&popup=POPUP_MEANING_CARD", browser.new_context())
        speaker = settled(page, "the speaker button", lambda: (state(page, "speech") or {}).get("speaker"))
        speech = state(page, "speech")
        wanted = {speech["files"]["shared"], speech["files"][voice]}
        # The card loads its voice as it opens; the press then finds it ready.
        page.wait_for(f"the {language} voice", lambda: wanted <= set(speech_files(page)), 30)
        page.evaluate("lexavoHeard(0)")
        page.browser.pump(0.5)
        x, y = speaker
        page.touch("touchStart", x, y)
        page.touch("touchEnd", x, y)
        said = page.wait_for("the word to be said", lambda: (state(page, "speech") or {}).get("spoken", 0) >= 1 and
                             state(page, "speech"), 20)
        length = said["samples"] / max(1, said["sampleRate"])
        page.wait_for("the word to be played", lambda: page.evaluate(
            f"performance.now() > {said['playedAtMs'] + length * 1000 + 400}"), 20)
        latency, seconds = heard_word(page, said)
        check(f"{language}: the word is made, {length:.2f} s loud to {said['peak']} in {said['synthesisMs']:.1f} ms",
              0.15 < length < 3 and said["peak"] > 2000)
        check(f"{language}: Web Audio gets {seconds:.2f} s of sound for it after the press",
              latency is not None and latency >= 0 and seconds >= 0.6 * length)
        # The time is bench/web/speech.py's to measure: a loaded machine draws the page's frames late.
        print(f"{language}: the first sample reached Web Audio {latency:.0f} ms after the press, the word went to "
              f"the mixer after {said['playedAtMs'] - page.evaluate('lexavoHeard(0).touchEnd'):.0f} ms")
        fetched = speech_files(page)
        check(f"{language}: only its own voice is fetched ({sorted(fetched)})", set(fetched) == wanted)
        browser.call("Target.closeTarget", targetId=page.target)


def fields(page):
    return state(page, "fields") or []


def text_entry(browser, base):
    """A touch on a text field opens the phone's keyboard: the page's own input over the field takes the typing
    (DevTools' Input.insertText, as a keyboard's), and the field keeps what its limits allow."""
    page = open_game(browser, base, "lang=ENGLISH&popup=POPUP_SIGN_IN", browser.new_context())
    name, password = settled(page, "the sign-in fields", lambda: len(fields(page)) == 2 and fields(page))
    for box, typed, kept, masked in ((name, "ann", "ann", False), (name, "x" * 40, "ann" + "x" * 29, False),
                                     (password, "secret-1", None, True)):
        x, y, w, h = box["box"]
        page.touch("touchStart", x + w / 2, y + h / 2)
        page.touch("touchEnd", x + w / 2, y + h / 2)
        placed = page.wait_for("the page's input over the field", lambda: page.evaluate(
            "(() => { const i = document.activeElement; if (!i || i.id !== 'lexavo-text-entry') return null;"
            " const r = i.getBoundingClientRect(); return [r.left, r.top, r.width, r.height, i.type]; })()"), 20)
        check(f"a touch on the field puts a {placed[4]} input over it ({placed[:4]} for {box['box']})",
              all(abs(a - b) < 2 for a, b in zip(placed[:4], box["box"])) and (placed[4] == "password") == masked)
        page.call("Input.insertText", text=typed)
        got = page.wait_for("the field to take the typing", lambda: fields(page)[1 if masked else 0]["bytes"] ==
                            len(kept or typed) and fields(page), 10)
        if not masked:
            value = page.evaluate("document.getElementById('lexavo-text-entry').value")
            check(f"the field keeps {got[0]['text']!r} and the input shows the same",
                  got[0]["text"] == kept and value == kept)
        else:
            check("the password field takes the typing, masked", got[1]["bytes"] == len(typed))
    # Return on the phone's keyboard ends editing as Done does.
    page.call("Input.dispatchKeyEvent", type="keyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    page.call("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
    ended = page.wait_for("editing to end", lambda: not any(f["editing"] for f in fields(page)) or None, 10)
    hidden = page.evaluate("getComputedStyle(document.getElementById('lexavo-text-entry')).display === 'none'")
    check("Return ends editing and takes the page's input away", ended and hidden)
    browser.call("Target.closeTarget", targetId=page.target)

    page = open_game(browser, base, "lang=HINDI&popup=POPUP_REPORT_WORD", browser.new_context())
    box = settled(page, "the word report's field", lambda: fields(page) and fields(page)[0])
    x, y, w, h = box["box"]
    page.touch("touchStart", x + w / 2, y + h / 2)
    page.touch("touchEnd", x + w / 2, y + h / 2)
    page.wait_for("the page's input", lambda: page.evaluate("document.activeElement.id === 'lexavo-text-entry'"), 20)
    page.call("Input.insertText", text="पानी")
    got = page.wait_for("the report's field to take it", lambda: fields(page)[0]["text"] == "पानी", 10)
    check("the word report's field takes Hindi typed on the phone's keyboard", got)
    browser.call("Target.closeTarget", targetId=page.target)


def main():
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    chromium = devtools.find_chromium()
    if not chromium:
        print("SKIP: no Chromium on this machine (sh scripts/deps.sh --web installs it)")
        return 77
    try:
        devtools.Browser(chromium).close()
    except (devtools.BrowserError, OSError) as error:
        print(f"SKIP: Chromium cannot start here: {error}")
        return 77

    started = time.monotonic()
    built = subprocess.run(["sh", os.path.join(repo, "scripts/web/build.sh"), web_build], capture_output=True,
                           text=True, timeout=3600)
    if built.returncode != 0:
        print(built.stdout[-3000:], built.stderr[-3000:])
        check("the web build succeeds", False)
        return 1
    folder = built.stdout.strip().splitlines()[-1]
    print(f"web build: {time.monotonic() - started:.0f} s")
    sizes(folder)

    db = "sqlite:" + os.path.join(work, "cloud.db")
    made = subprocess.run([server_bin, "--db", db, "add-user", "ann"], input=PASSWORD + "\n", text=True,
                          capture_output=True, timeout=30)
    check("add-user ann", made.returncode == 0)
    # A copy, so the app checks can deploy a next version into it.
    site = os.path.join(work, "site")
    shutil.copytree(folder, site, ignore=shutil.ignore_patterns("CMakeFiles", "*.cmake", "*.stamp"))
    server, base = start_server("--db", db, "--static", site)
    browser = None
    try:
        if not base:
            check("the server says where it listens", False)
            return 1
        browser = devtools.Browser(chromium)
        for step in (autoplay_and_reload, touch_drag, whole_screen_menu, calendar_names, escape_is_back, cloud_sign_in,
                     other_cloud, broken_storage, speaker_press, text_entry):
            try:
                step(browser, base)
            except devtools.BrowserError as error:
                check(f"{step.__name__}: {error}", False)
        for step in webapp_check.steps(site):
            try:
                step(browser, base, check)
            except devtools.BrowserError as error:
                check(f"{step.__name__}: {error}", False)
        if os.environ.get("LEXAVO_WEB_SHOTS"):
            phone_shots(browser, base, os.environ["LEXAVO_WEB_SHOTS"])
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait(timeout=10)
    return 1 if failures else 0


sys.exit(main())
