"""What a player waits for on a first and a second visit of the browser game, in Debian's headless Chromium on a
page that lexavo-server already serves: the bytes transferred (the Network domain's encoded bytes, of the page and
its service worker), the time to the first frame and the time to the menu, at an emulated 9 Mbit/s with 150 ms
of latency and on loopback. Each network starts from an empty browser profile; its second visit is a reload in
the same one, after the first visit's downloads (and the worker's copies) are done.

usage: first_visit.py BASE_URL [QUERY]   e.g. first_visit.py http://127.0.0.1:8080 "lang=HINDI"
(`scripts/play.sh --web` serves the page.) Targets on the phone network: first frame <= 4 s, menu <= 6 s."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "hosts", "web"))
import devtools  # noqa: E402
import webapp_check  # noqa: E402

NETWORKS = {
    "9 Mbit/s, 150 ms": {"offline": False, "latency": 150, "downloadThroughput": 9e6 / 8,
                         "uploadThroughput": 9e6 / 8},
    "loopback": None,
}


def visit(page, traffic, url):
    """Loads the page; returns (bytes, first frame ms, menu ms) of this visit."""
    mark = traffic.mark()
    page.console_seen = len(page.console())
    page.navigate(url)
    first = page.wait_for_console("lexavo: first frame at", 120)
    traffic.wait("the menu", lambda: webapp_check.on_screen(page, "menu"), 120)
    menu = page.evaluate("performance.now()")
    # What the visit starts in the background (the rest of the assets, the worker's copies) counts as well.
    traffic.wait("the later packages", lambda: page.evaluate("!window.lexavoBuild || !!(window.Module && Module.lexavoLaterDone)"), 300)
    page.wait_for("the worker", lambda: traffic.poll() and page.evaluate(
        "!navigator.serviceWorker || navigator.serviceWorker.getRegistration().then(r => !r || !!r.active)"), 120)
    traffic.settle(quiet=2.0, timeout=300)
    records = traffic.since(mark)
    return traffic.total(records), float(first.split(" at ")[1].split()[0]), menu, len(records)


def main():
    base = sys.argv[1].rstrip("/")
    query = sys.argv[2] if len(sys.argv) > 2 else "lang=HINDI"
    browser = devtools.Browser(devtools.find_chromium())
    try:
        for name, conditions in NETWORKS.items():
            page = browser.new_page(context=browser.new_context())
            traffic = webapp_check.Traffic(browser, page, conditions)
            try:
                for which in ("first", "second"):
                    sent, first, menu, count = visit(page, traffic, f"{base}/index.html?{query}")
                    print(f"{name}, {which} visit: {sent / 1e6:.2f} MB in {count} requests, first frame at "
                          f"{first / 1000:.1f} s, menu at {menu / 1000:.1f} s", flush=True)
            finally:
                traffic.close()
                browser.call("Target.closeTarget", targetId=page.target)
    finally:
        browser.close()


main()
