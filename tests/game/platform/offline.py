"""`network = offline` from outside: no socket is opened and no name is looked up.

A loopback HTTP server stands for the cloud and the promotion server and counts the connections it accepts;
with `network = offline` a launch, a demo run and a scripted sign-in reach it zero times, and the engine's own
transfer counter (each transfer is a name lookup and a connection) stays at 0 also for a name that only a
lookup could resolve. The same runs with `network = online` do reach it, so the count means something.
"""
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading

lexavo = sys.argv[1]
failures = []
connections = 0


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


class Counting(http.server.BaseHTTPRequestHandler):
    def setup(self):
        global connections
        connections += 1
        super().setup()

    def do_GET(self):
        self.send_response(404)
        self.end_headers()

    do_POST = do_PUT = do_GET

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Counting)
threading.Thread(target=server.serve_forever, daemon=True).start()
base = f"http://127.0.0.1:{server.server_address[1]}/"

RUNS = [("--frames", "300", "--open", "menu"), ("--autoplay", "1"), ("--sign-in", "ann", "--frames", "120")]

with tempfile.TemporaryDirectory(prefix="lexavo-offline-") as root:
    for network, host in (("offline", base), ("offline", "http://promo.lexavo-offline.invalid/"), ("online", base)):
        settings = os.path.join(root, f"{network}.conf")
        with open(settings, "w") as f:
            f.write(f"network = {network}\ncloud_url = {base}\npromotion_server = {host}\n")
        for n, args in enumerate(RUNS):
            before = connections
            data = os.path.join(root, f"{network}-{n}-{len(host)}")
            env = dict(os.environ, LEXAVO_PASSWORD="ann-password-1")
            result = subprocess.run([lexavo, "--data-dir", data, "--headless", "--verbose", "--lang", "ENGLISH",
                                     "--settings", settings, *args], capture_output=True, text=True, timeout=180,
                                    env=env)
            label = f"{network} {host} {' '.join(args)}"
            check(f"{label}: exits 0 (got {result.returncode}: {result.stderr[-300:]})", result.returncode == 0)
            counted = re.search(r"network: (\d+) transfers started", result.stderr)
            transfers = int(counted.group(1)) if counted else -1
            if network == "offline":
                check(f"{label}: no connection reached the server (got {connections - before})",
                      connections == before)
                check(f"{label}: the engine started no transfer (got {transfers})", transfers == 0)
            elif n < 2:
                check(f"{label}: online runs do reach the server (got {connections - before})", connections > before)
server.shutdown()

# The settings shipped beside the program name no server: a new install asks no host for anything, even online.
with tempfile.TemporaryDirectory() as root:
    for args in RUNS[:2]:
        result = subprocess.run([lexavo, "--data-dir", os.path.join(root, args[0][2:]), "--headless", "--verbose",
                                 "--lang", "ENGLISH", *args], capture_output=True, text=True, timeout=180)
        counted = re.search(r"network: (\d+) transfers started", result.stderr)
        label = f"shipped settings {' '.join(args)}"
        check(f"{label}: exits 0 (got {result.returncode}: {result.stderr[-300:]})", result.returncode == 0)
        check(f"{label}: no transfer is started (got {counted.group(1) if counted else '?'})",
              counted is not None and counted.group(1) == "0")

print("offline checks passed" if not failures else f"{len(failures)} offline checks failed")
sys.exit(1 if failures else 0)
