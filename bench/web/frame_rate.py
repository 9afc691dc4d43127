"""Frames a second of the browser game in Debian's headless Chromium (software rendering through SwiftShader) and
the time to its first frame, on a page that lexavo-server already serves.

usage: frame_rate.py BASE_URL [QUERY]   e.g. frame_rate.py http://127.0.0.1:8080 "lang=HINDI&level=3"
(`scripts/play.sh --web` serves the page.) Prints one line per phone size: the first frame's time from the start of
loading, and the display frames a second over five seconds while a word is dragged to and fro on the wheel, so
every frame draws something new."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "hosts", "web"))
import devtools  # noqa: E402

COUNT_FRAMES = """new Promise(done => { let frames = 0; const start = performance.now();
  const tick = () => { ++frames; if (performance.now() - start < 5000) requestAnimationFrame(tick);
                       else done(frames / ((performance.now() - start) / 1000)); };
  requestAnimationFrame(tick); })"""


def measure(browser, base, query, scale):
    page = browser.new_page(context=browser.new_context(), scale=scale)
    page.navigate(f"{base}/index.html?{query}")
    first = page.wait_for_console("lexavo: first frame at", 60)
    plan = page.wait_for("the level", lambda: (page.evaluate("window.lexavoState && lexavoState('level')") or {})
                         .get("tiles") and page.evaluate("lexavoState('level')"), 60)
    time.sleep(1.0)
    a, b = plan["tiles"][0], plan["centre"]
    page.touch("touchStart", *a)
    # The finger keeps moving while the frames are counted, so none is skipped as unchanged.
    page.call("Runtime.evaluate", expression="window.__rate = " + COUNT_FRAMES)
    end = time.monotonic() + 5.2
    t = 0
    while time.monotonic() < end:
        t += 1
        f = (t % 20) / 20
        page.touch("touchMove", a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        time.sleep(1 / 60)
    rate = page.evaluate("window.__rate")
    page.touch("touchEnd", *b)
    browser.call("Target.closeTarget", targetId=page.target)
    return first.split(" at ")[1], rate


def main():
    base = sys.argv[1].rstrip("/")
    query = sys.argv[2] if len(sys.argv) > 2 else "lang=ENGLISH&level=1"
    browser = devtools.Browser(devtools.find_chromium())
    try:
        for scale in [float(x) for x in os.environ.get("SCALES", "1 2 3").split()]:
            first, rate = measure(browser, base, query, scale)
            print(f"390x844 at pixel ratio {scale}: first frame at {first}, {rate:.1f} frames a second while dragging")
    finally:
        browser.close()


main()
