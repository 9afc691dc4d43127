"""The browser game as an app: its manifest and icons, the service worker that keeps it for starts without a
network, what a first and a second visit transfer, a language fetched only when picked, and a new version taken
at the next start with its toast. Used by web_check.py (and bench/web/first_visit.py for the traffic).

Each check function takes the browser, the server's base address and a `check(what, ok)` reporter."""
import json
import os
import re
import time

import devtools

MANIFEST_FIELDS = {"display": "standalone", "orientation": "portrait", "start_url": "./index.html", "scope": "./"}
FIRST_VISIT_LIMIT = 5_000_000


class Traffic:
    """What a page and its service worker fetch, from the Network domain of both (encoded bytes on the wire)."""

    def __init__(self, browser, page, conditions=None):
        self.browser, self.page, self.conditions = browser, page, conditions
        # Only the workers of this page's browser context count; other contexts' workers may be running too.
        self.context = browser.call("Target.getTargetInfo", targetId=page.target)["targetInfo"].get(
            "browserContextId")
        self.sessions = {page.session}
        self.seen = len(browser.events)
        self.requests = {}  # (session, request id) -> record
        self.wire = {}  # (session, request id) -> status on the wire
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=False)
        if conditions:
            page.call("Network.emulateNetworkConditions", **conditions)
        # Service workers are held at their first line until their Network domain listens.
        browser.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=True, flatten=True,
                     filter=[{"type": "service_worker", "exclude": False}, {"exclude": True}])

    def close(self):
        """Stops holding new service workers for this page's count."""
        self.browser.call("Target.setAutoAttach", autoAttach=False, waitForDebuggerOnStart=False, flatten=True)

    def set_conditions(self, conditions):
        self.conditions = conditions
        for session in self.sessions:
            self.browser.call("Network.emulateNetworkConditions", session=session, **conditions)

    def poll(self):
        events = self.browser.events
        while self.seen < len(events):
            event = events[self.seen]
            self.seen += 1
            method, params, session = event.get("method"), event.get("params", {}), event.get("sessionId")
            if method == "Target.attachedToTarget" and params["targetInfo"]["type"] == "service_worker":
                worker = params["sessionId"]
                if params["targetInfo"].get("browserContextId") != self.context:
                    self.browser.call("Runtime.runIfWaitingForDebugger", session=worker)
                    continue
                self.sessions.add(worker)
                self.browser.call("Network.enable", session=worker)
                if self.conditions:
                    self.browser.call("Network.emulateNetworkConditions", session=worker, **self.conditions)
                self.browser.call("Runtime.runIfWaitingForDebugger", session=worker)
            elif session in self.sessions and method == "Network.requestWillBeSent":
                self.requests[(session, params["requestId"])] = {
                    "url": params["request"]["url"], "worker": session != self.page.session, "bytes": 0,
                    "status": 0, "fromWorker": False, "done": False, "at": time.monotonic()}
            elif session in self.sessions and method == "Network.responseReceived":
                record = self.requests.get((session, params["requestId"]))
                if record:
                    response = params["response"]
                    record["status"] = response.get("status", 0)
                    record["fromWorker"] = bool(response.get("fromServiceWorker"))
                    record["fromCache"] = bool(response.get("fromDiskCache"))
            elif session in self.sessions and method == "Network.responseReceivedExtraInfo":
                # The status on the wire: a revalidated file is a 304 there and a 200 from the cache above it.
                self.wire[(session, params["requestId"])] = params.get("statusCode", 0)
            elif session in self.sessions and method in ("Network.loadingFinished", "Network.loadingFailed"):
                record = self.requests.get((session, params["requestId"]))
                if record:
                    record["bytes"] = params.get("encodedDataLength", 0)
                    record["done"] = True
        return True

    def wait(self, what, condition, timeout):
        return self.page.wait_for(what, lambda: self.poll() and condition(), timeout)

    def settle(self, quiet=1.5, timeout=60):
        """Waits until no request of the page or its worker has been open or begun for `quiet` seconds."""
        deadline, calm_since = time.monotonic() + timeout, None
        while time.monotonic() < deadline:
            self.browser.pump(0.2)
            self.poll()
            busy = any(not r["done"] and time.monotonic() - r["at"] < 30 for r in self.requests.values())
            latest = max((r["at"] for r in self.requests.values()), default=0)
            if busy or time.monotonic() - latest < quiet:
                calm_since = None
            elif calm_since is None:
                calm_since = time.monotonic()
            elif time.monotonic() - calm_since >= quiet:
                return True
        return False

    def wire_status(self, record):
        return next((self.wire[k] for k, r in self.requests.items() if r is record and k in self.wire), 0)

    def mark(self):
        self.poll()
        return set(self.requests)

    def since(self, mark):
        self.poll()
        return [r for key, r in self.requests.items() if key not in mark]

    @staticmethod
    def total(records):
        return sum(r["bytes"] for r in records)

    def transferred(self, records):
        """The requests whose answer came from the server in full (not from the worker, the cache or a 304)."""
        return [r for r in records if not r["fromWorker"] and not r.get("fromCache") and r["bytes"] > 0 and
                self.wire_status(r) != 304]


def path_of(url):
    return url.split("://", 1)[-1].split("/", 1)[-1].split("?")[0]


def state(page, what):
    return page.evaluate(f"window.lexavoState ? lexavoState({what!r}) : null")


def on_screen(page, name):
    screen = state(page, "screen") or {}
    return screen.get("screen") == name and not screen.get("transition")


def worker_state(page):
    return page.evaluate("navigator.serviceWorker.getRegistration().then(r => r && r.active ? r.active.state : "
                         "(r && r.installing ? 'installing' : null))")


def kept_for_offline(page):
    """True once every package the page fetched is in the worker's cache."""
    return page.evaluate("""(async () => {
        if (!window.Module || !Module.lexavoLaterDone) return false;
        const cache = await caches.open('lexavo-' + lexavoBuild.id);
        const urls = ['index.html'].concat(Module.lexavoFetchedPackages());
        return (await Promise.all(urls.map(u => cache.match(u)))).every(Boolean);
    })()""")


def manifest_and_icons(browser, base, check):
    page = browser.new_page(context=browser.new_context())
    page.navigate(f"{base}/index.html?lang=ENGLISH")
    page.wait_for("the page", lambda: page.evaluate("document.readyState") == "complete", 60)
    answer = page.call("Page.getAppManifest")
    check(f"the manifest is found and parses without errors ({answer.get('errors')})",
          answer.get("url", "").endswith("manifest.webmanifest") and not answer.get("errors"))
    manifest = json.loads(answer.get("data") or "{}")
    for field, value in MANIFEST_FIELDS.items():
        check(f"the manifest's {field} is {value!r} (got {manifest.get(field)!r})", manifest.get(field) == value)
    check("the manifest has a name, a short name and theme and background colours",
          all(manifest.get(k) for k in ("name", "short_name", "theme_color", "background_color")))
    icons = manifest.get("icons", [])
    wanted = {(size, purpose) for size in ("192x192", "512x512") for purpose in ("any", "maskable")}
    check(f"icons at 192 and 512 px, plain and maskable (got {[(i['sizes'], i.get('purpose')) for i in icons]})",
          wanted <= {(i["sizes"], i.get("purpose", "any")) for i in icons})
    links = page.evaluate("[...document.querySelectorAll('link[rel~=icon],link[rel=apple-touch-icon]')]"
                          ".map(l => [l.href, l.sizes.value || ''])")
    images = [[base + "/" + i["src"], i["sizes"]] for i in icons] + links
    for url, size in images:
        got = page.evaluate(f"fetch({url!r}).then(r => r.ok ? r.blob() : null).then(b => b ? createImageBitmap(b)"
                            " : null).then(i => i ? i.width + 'x' + i.height : 'missing')")
        check(f"{path_of(url)} loads at its size ({got})", got != "missing" and (not size or got == size))
    browser.call("Target.closeTarget", targetId=page.target)


def pick_language(page, traffic, language):
    """Taps `language` in the open picker, then Confirm; returns the requests made meanwhile."""
    picker = page.wait_for("the language picker", lambda: (state(page, "picker") or {}).get("buttons"), 30)
    page.browser.pump(1.0)  # its opening animation
    picker = state(page, "picker")
    mark = traffic.mark()
    for point in (picker["buttons"][language], picker["confirm"]):
        page.touch("touchStart", *point)
        page.browser.pump(0.1)
        page.touch("touchEnd", *point)
        page.browser.pump(0.3)
    traffic.wait(f"{language} to become the language",
                 lambda: (state(page, "prefs") or {}).get("Language") == language, 60)
    return traffic.since(mark)


def play_level(page, timeout=120):
    """Spells every answer of the level on show by touch; true once all are found. A drag that comes while the
    tutorial moves on to its next step is not heard, so each word has a few tries."""
    deadline = time.monotonic() + timeout
    page.wait_for("a level", lambda: (state(page, "level") or {}).get("tiles"), 60)
    page.browser.pump(1.0)
    while time.monotonic() < deadline:
        plan = state(page, "level") or {}
        if not plan.get("tiles"):
            return bool(plan) and plan.get("found") == plan.get("answers")
        devtools.drag_word(page, plan)
        counted = time.monotonic() + 5
        while time.monotonic() < counted and (state(page, "level") or {}).get("found", 0) == plan["found"]:
            page.browser.pump(0.2)
    return False


def stored(page):
    return page.evaluate("!!(window.Module && Module.lexavoStorage && !Module.lexavoStorage.busy && "
                         "Module.lexavoStorageSnapshot() === Module.lexavoStorage.synced)")


def offline_app(browser, base, check):
    """First visit, second visit, a language picked, then the same game with the network switched off."""
    page = browser.new_page(context=browser.new_context())
    traffic = Traffic(browser, page)
    try:
        first_and_second_visit(page, traffic, base, check)
        picked_then_offline(page, traffic, base, check)
    finally:
        traffic.close()
    browser.call("Target.closeTarget", targetId=page.target)


def first_and_second_visit(page, traffic, base, check):
    page.navigate(f"{base}/index.html?lang=HINDI")
    traffic.wait("the menu", lambda: on_screen(page, "menu"), 90)
    traffic.wait("the worker to be active", lambda: worker_state(page) == "activated", 60)
    traffic.wait("the packages to be kept for offline starts", lambda: kept_for_offline(page), 90)
    traffic.settle()
    first = list(traffic.requests.values())
    sent = Traffic.total(first)
    check(f"the service worker is active after the first visit", worker_state(page) == "activated")
    check(f"a first visit in HINDI transfers at most 5 MB (got {sent / 1e6:.2f} MB in {len(first)} requests)",
          sent <= FIRST_VISIT_LIMIT)
    languages = sorted({path_of(r["url"]).split(".")[0] for r in first if "/lang-" in r["url"]})
    check(f"only HINDI's language package comes with the first visit (got {languages})",
          languages == ["packs/lang-HINDI"])

    mark = traffic.mark()
    page.navigate(f"{base}/index.html?lang=HINDI")
    traffic.wait("the menu again", lambda: on_screen(page, "menu"), 90)
    traffic.settle()
    # The cloud's answers are the game's data, not the page's files: they are asked for on every start.
    again = [r for r in traffic.transferred(traffic.since(mark)) if "/v1/" not in r["url"]]
    names = sorted({path_of(r["url"]) for r in again})
    check(f"a second visit transfers only the page, the manifest and the worker check (got {names}, "
          f"{Traffic.total(again)} bytes)", set(names) <= {"index.html", "manifest.webmanifest", "sw.js"})



def picked_then_offline(page, traffic, base, check):
    if not (state(page, "picker") or {}).get("buttons"):
        page.navigate(f"{base}/index.html?popup=POPUP_LANGUAGE")
        traffic.wait("the menu with the picker", lambda: on_screen(page, "menu"), 90)
    made = pick_language(page, traffic, "KANNADA")
    fetched = sorted({path_of(r["url"]).split(".")[0] for r in made if "/lang-" in r["url"]})
    check(f"KANNADA's package is fetched when it is picked (got {fetched})", fetched == ["packs/lang-KANNADA"])
    traffic.wait("KANNADA's package to be kept", lambda: kept_for_offline(page), 60)

    traffic.set_conditions({"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.navigate(f"{base}/index.html?level=1")
    shown = traffic.wait("the game without a network", lambda: state(page, "screen") is not None, 90)
    check("with the network off a reload starts the game", shown)
    check("... in the language picked before", (state(page, "prefs") or {}).get("Language") == "KANNADA")
    check("with the network off a level can be played to its end", play_level(page))
    saved = page.wait_for("the level to be saved", lambda: (state(page, "prefs") or {}).get("levelNumKANNADA", 0)
                          >= 1 and stored(page), 60)
    check("... and its progress is saved", saved)
    page.navigate(f"{base}/index.html?open=menu")
    traffic.wait("the menu without a network", lambda: on_screen(page, "menu"), 90)
    check("with the network off the menu shows and the saved level is still there",
          (state(page, "prefs") or {}).get("levelNumKANNADA", 0) >= 1)
    errors = [line for line in page.console() if line.startswith("exception:")]
    check(f"no page errors while offline ({errors[:2]})", not errors)
    traffic.set_conditions({"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def next_build(folder):
    """Turns the folder into the next deployment of the same files: the page and the worker name a new build."""
    page = open(os.path.join(folder, "index.html"), encoding="utf-8").read()
    old = re.search(r'"id":"([0-9a-f]{12})"', page).group(1)
    new = "%012x" % ((int(old, 16) + 1) % (1 << 48))
    for name in ("index.html", "sw.js"):
        path = os.path.join(folder, name)
        text = open(path, encoding="utf-8").read().replace(old, new)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        for twin in (".gz", ".br"):
            if os.path.exists(path + twin):
                os.remove(path + twin)
    return new


def newest_worker(page):
    """The state of the newest service worker version of the page's browser context (ServiceWorker domain)."""
    versions = {}
    for event in page.browser.events:
        if event.get("sessionId") == page.session and event.get("method") == "ServiceWorker.workerVersionUpdated":
            for version in event["params"]["versions"]:
                versions[int(version["versionId"])] = version["status"]
    return versions[max(versions)] if versions else None


def new_version(browser, base, check, switch_to_next_build):
    """A new deployment: fetched in the background, taken at the next start with a toast, the old cache gone."""
    context = browser.new_context()
    page = browser.new_page(context=context, scale=1)
    page.navigate(f"{base}/index.html?lang=TAMIL")
    page.wait_for("the worker", lambda: worker_state(page) == "activated", 120)
    page.wait_for("the packages to be kept", lambda: kept_for_offline(page), 90)
    old = page.evaluate("lexavoBuild.id")
    switch_to_next_build()
    page.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
    waiting = page.wait_for("the new version to wait", lambda: page.evaluate(
        "navigator.serviceWorker.getRegistration().then(r => !!(r.waiting && r.waiting.state === 'installed'))"), 90)
    check("a new version is fetched in the background while the old one plays on",
          waiting and page.evaluate("lexavoBuild.id") == old)
    browser.call("Target.closeTarget", targetId=page.target)
    # Closed, the game lets the waiting version take over; the next start comes once it has.
    page = browser.new_page(context=context, scale=1)
    page.call("ServiceWorker.enable")
    page.wait_for("the new version to take over", lambda: newest_worker(page) == "activated", 60)
    page.navigate(f"{base}/index.html?lang=TAMIL")
    page.wait_for("the new version", lambda: page.evaluate("window.lexavoBuild && lexavoBuild.id") not in (None, old), 60)
    told = page.wait_for_console("lexavo: updated from", 90)
    check(f"the next start runs the new version and says so ({told})", old in told)
    toast = page.wait_for("the toast", lambda: (state(page, "toast") or {}).get("text"), 10)
    check(f"the toast says so in the player's language ({toast!r})", toast == "Lexavo புதுப்பிக்கப்பட்டது")
    caches = page.wait_for("the old cache to go", lambda: (lambda k: len(k) == 1 and k)(
        page.evaluate("caches.keys()")), 30)
    check(f"the old version's cache is removed (left {caches})", caches and old not in caches[0])
    browser.call("Target.closeTarget", targetId=page.target)


def steps(site):
    """The checks above in order, for a server that serves the folder `site`."""
    def deploy_next_version(browser, base, check):
        new_version(browser, base, check, lambda: next_build(site))
    return [manifest_and_icons, offline_app, deploy_next_version]
