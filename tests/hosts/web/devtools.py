"""Debian's headless Chromium driven through the DevTools protocol (python3-websocket): pages, console lines,
script evaluation, touch input and screenshots. Every wait is bounded and waits for a condition."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

FLAGS = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
         "--no-default-browser-check", "--remote-debugging-port=0", "--autoplay-policy=no-user-gesture-required"]


class BrowserError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One Chromium with a fresh profile in a temporary folder, removed on close."""

    def __init__(self, binary, timeout=30):
        self.profile = tempfile.mkdtemp(prefix="lexavo-chromium-")
        flags = FLAGS + ["--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([binary] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while not (os.path.exists(port_file) and len(open(port_file).read().split()) >= 2):
            if self.process.poll() is not None or time.monotonic() > deadline:
                ended = self.process.poll() is not None
                error = self.process.stderr.read().decode(errors="replace")[-800:] if ended else ""
                self.close()
                raise BrowserError("Chromium did not start: " + error)
            time.sleep(0.05)
        port, path = open(port_file).read().split()[:2]
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=timeout,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        if getattr(self, "socket", None):
            try:
                self.socket.close()
            except Exception:
                pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _receive(self, timeout):
        self.socket.settimeout(max(0.01, timeout))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "id" not in message:
            self.events.append(message)
        return message

    def call(self, method, session=None, timeout=30, **params):
        self.next_id += 1
        ident = self.next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            answer = self._receive(deadline - time.monotonic())
            if answer and answer.get("id") == ident:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error']}")
                return answer.get("result", {})
        raise BrowserError(f"{method}: no answer in {timeout} s")

    def pump(self, seconds):
        """Collects events for up to `seconds` (returns early when none arrive for a moment)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self._receive(min(0.05, deadline - time.monotonic())) is None:
                return

    def new_page(self, width=390, height=844, scale=3, mobile=True, context=None):
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.call("Target.createTarget", **params)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, session, target)
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return page

    def new_context(self):
        """A browser context of its own: empty storage, as a fresh browser would have."""
        return self.call("Target.createBrowserContext")["browserContextId"]


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self.console_seen = 0

    def call(self, method, timeout=30, **params):
        return self.browser.call(method, session=self.session, timeout=timeout, **params)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.console_seen = len(self.console())
        self.call("Page.reload", ignoreCache=False)

    def console(self):
        """Every console line of this page so far, in order."""
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            if event.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(arg.get("value", arg.get("description", "")))
                                      for arg in event["params"]["args"]))
            elif event.get("method") == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        return lines

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, what, condition, timeout):
        """Pumps events until `condition()` holds; raises after `timeout` seconds, naming `what`."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"timed out after {timeout} s waiting for {what}")
            self.browser.pump(0.1)

    def wait_for_console(self, text, timeout, since_reload=True):
        start = self.console_seen if since_reload else 0
        return self.wait_for(f"console line {text!r}",
                             lambda: next((l for l in self.console()[start:] if text in l), None), timeout)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png", timeout=60)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path


def drag_word(page, plan):
    """A finger from tile to tile through the wheel's centre, as a player spells a word."""
    tiles, centre = plan["tiles"], plan["centre"]
    page.touch("touchStart", *tiles[0])
    for a, b in zip(tiles, tiles[1:]):
        for t in (0.25, 0.5, 0.75, 1.0):
            # Through the centre, so the finger never crosses a third tile.
            via = centre if t == 0.5 else None
            x = via[0] if via else (a[0] + (b[0] - a[0]) * t)
            y = via[1] if via else (a[1] + (b[1] - a[1]) * t)
            page.touch("touchMove", x, y)
            page.browser.pump(0.05)
    page.touch("touchEnd", *tiles[-1])
