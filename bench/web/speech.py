"""The spoken word in the browser game, in Debian's headless Chromium, on a page that lexavo-server already serves:
per language, the size of its voice data (the shared phoneme data once, and the language's own pack), how long
the word of the meaning card takes to synthesise on the main thread, and the time from the speaker button's touch
to the word's first sample reaching Web Audio, over a few presses.

usage: speech.py BASE_URL [LANGUAGE ...]   e.g. speech.py http://127.0.0.1:8080 HINDI TAMIL
(`scripts/play.sh --web` serves the page; without languages all ten are measured.) At a 390x844 phone size and
pixel ratio 3, or SCALE=N. The press waits for the page's next frame, so a slow frame (software rendering on a
loaded machine) shows in the figure; the synthesis time is what the word adds to the frame it is said in."""
import os
import statistics
import sys
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "hosts", "web"))
import devtools  # noqa: E402

LANGUAGES = {"ENGLISH": "en-us", "HINDI": "hi", "KANNADA": "kn", "TELUGU": "te", "TAMIL": "ta",
             "MALAYALAM": "ml", "MARATHI": "mr", "BANGLA": "bn", "ODIA": "or", "GUJARATI": "gu"}
PRESSES = 5


def state(page, what):
    return page.evaluate(f"window.lexavoState ? lexavoState({what!r}) : null")


def size(base, path):
    with urllib.request.urlopen(f"{base}/{path}", timeout=10) as answer:
        return len(answer.read())


def first_sample_after(page, played_at):
    heard = page.evaluate("lexavoHeard(0)")
    loud = [b for b in heard["blocks"] if b[0] >= played_at - 1 and b[2] > 0]
    return loud[0][0] - heard["touchEnd"] if loud else None


def measure(browser, base, language):
    page = browser.new_page(context=browser.new_context(), scale=float(os.environ.get("SCALE", "3")))
    page.navigate(f"{base}/index.html?lang={language}&popup=POPUP_MEANING_CARD")
    speech = page.wait_for("the speaker button", lambda: (state(page, "speech") or {}).get("speaker") and
                           state(page, "speech"), 90)
    settle = time.monotonic() + 3  # the card's opening
    while time.monotonic() < settle:
        page.browser.pump(0.2)
    speech = state(page, "speech")
    voice = speech["files"][LANGUAGES[language]]
    shared = speech["files"]["shared"]
    page.wait_for("the voice", lambda: page.evaluate(
        f"performance.getEntriesByType('resource').filter(e => e.name.endsWith({voice!r})).length > 0"), 30)
    page.evaluate("lexavoHeard(0)")
    latencies, synthesis = [], []
    for press in range(PRESSES):
        x, y = speech["speaker"]
        page.touch("touchStart", x, y)
        page.touch("touchEnd", x, y)
        said = page.wait_for("the word", lambda: (state(page, "speech") or {}).get("spoken", 0) > press and
                             state(page, "speech"), 20)
        length = said["samples"] / max(1, said["sampleRate"])
        page.wait_for("the word to end", lambda: page.evaluate(
            f"performance.now() > {said['playedAtMs'] + length * 1000 + 300}"), 20)
        latency = first_sample_after(page, said["playedAtMs"])
        if latency is not None:
            latencies.append(latency)
        synthesis.append(said["synthesisMs"])
    browser.call("Target.closeTarget", targetId=page.target)
    return size(base, shared), size(base, voice), length, synthesis, latencies


def main():
    base = sys.argv[1].rstrip("/")
    languages = sys.argv[2:] or list(LANGUAGES)
    browser = devtools.Browser(devtools.find_chromium())
    try:
        for language in languages:
            shared, own, length, synthesis, latencies = measure(browser, base, language)
            press = (f"median {statistics.median(latencies):.0f} ms, worst {max(latencies):.0f} ms"
                     if latencies else "no sound heard")
            print(f"{language}: voice data {own / 1000:.0f} KB (+ {shared / 1000:.0f} KB shared once), "
                  f"a {length:.2f} s word synthesised in {statistics.median(synthesis):.1f} ms on the main thread, "
                  f"press to first sample in Web Audio {press} over {PRESSES} presses", flush=True)
    finally:
        browser.close()


main()
