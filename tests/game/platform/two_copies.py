"""Starts two copies of `lexavo` at once on one fresh data directory, again and again.

One copy plays; the other is refused at once with status 2 and a message. The store left behind is never
damaged, moved aside or empty. A copy killed mid-play leaves the directory free for the next one.
"""
import glob
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

lexavo, root = sys.argv[1], sys.argv[2]
failures = []
ROUNDS = 8


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def start(data, *args):
    return subprocess.Popen([lexavo, "--data-dir", data, "--headless", *args], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def dump(data):
    result = subprocess.run([lexavo, "--data-dir", data, "--dump-prefs"], capture_output=True, text=True, timeout=60)
    return json.loads(result.stdout) if result.returncode == 0 else {}


for n in range(ROUNDS):
    data = os.path.join(root, f"round-{n}")
    shutil.rmtree(data, ignore_errors=True)
    copies = [start(data, "--frames", "300"), start(data, "--frames", "300")]
    results = [(p.wait(timeout=120), p.communicate()[1]) for p in copies]
    codes = sorted(code for code, _ in results)
    check(f"round {n}: one copy plays, the other is refused (got {codes})", codes == [0, 2])
    refused = [err for code, err in results if code == 2]
    check(f"round {n}: the refusal says why", all("in use by another copy" in err for err in refused))
    check(f"round {n}: nothing moved aside", not glob.glob(os.path.join(data, "*.damaged*")))
    with sqlite3.connect(os.path.join(data, "preferences.sqlite")) as db:
        check(f"round {n}: the store passes its integrity check",
              db.execute("PRAGMA integrity_check").fetchone()[0] == "ok")
    store = dump(data)
    check(f"round {n}: the store holds the first launch ({len(store)} keys)", store.get("Coins") == 150)

# A copy killed in the middle of play: the kernel drops its lock, so the next copy starts.
data = os.path.join(root, "killed")
shutil.rmtree(data, ignore_errors=True)
first = start(data, "--frames", "100000")
deadline = time.time() + 60
while time.time() < deadline and not os.path.exists(os.path.join(data, "preferences.sqlite")):
    time.sleep(0.05)
second = subprocess.run([lexavo, "--data-dir", data, "--headless", "--frames", "10"], capture_output=True, timeout=60)
check(f"a copy started beside a running one is refused (got {second.returncode})", second.returncode == 2)
first.send_signal(signal.SIGKILL)
first.wait(timeout=60)
third = subprocess.run([lexavo, "--data-dir", data, "--headless", "--frames", "10"], capture_output=True, timeout=60)
check(f"after the kill the next copy runs (got {third.returncode})", third.returncode == 0)

print("two-copy checks passed" if not failures else f"{len(failures)} two-copy checks failed")
sys.exit(1 if failures else 0)
