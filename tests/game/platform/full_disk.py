"""Plays on a data directory whose file system is filled to the last byte, then frees the space.

Needs a small tmpfs of its own: the test mounts one (as root) and skips (exit 77) where mounting is not allowed.
A launch and --dump-prefs on the full file system must keep the store as it is (nothing moved aside, every key
still readable); a launch or a demo run that cannot save what it played exits 1 and says so; a screenshot there
must fail with status 1 and leave no file; and once space is back the next launch sees all the progress from
before.
"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

lexavo = sys.argv[1]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def run(data, *args):
    result = subprocess.run([lexavo, "--data-dir", data, *args], capture_output=True, text=True, timeout=120)
    return result.returncode, result.stdout, result.stderr


def dump(data):
    code, out, err = run(data, "--dump-prefs")
    check(f"--dump-prefs exits 0 (got {code}: {err[-300:]})", code == 0)
    try:
        return json.loads(out)
    except ValueError:
        check("--dump-prefs prints JSON", False)
        return {}


def fill(directory):
    """Writes filler until the file system refuses another byte: big blocks first, then single bytes."""
    with open(os.path.join(directory, "filler"), "wb", buffering=0) as f:
        for size in (1 << 16, 4096, 1):
            try:
                while True:
                    f.write(b"\0" * size)
            except OSError:
                pass


def unfill(directory):
    os.remove(os.path.join(directory, "filler"))


mount = tempfile.mkdtemp(prefix="lexavo-full-")
if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", mount], capture_output=True).returncode != 0:
    print("cannot mount a tmpfs here; skipped")
    os.rmdir(mount)
    sys.exit(77)
try:
    data = os.path.join(mount, "data")
    code, out, err = run(data, "--headless", "--autoplay", "3")
    check(f"autoplay on the empty disk exits 0 (got {code}: {err[-300:]})", code == 0)
    before = dump(data)
    print(f"{len(before)} keys stored, Coins {before.get('Coins')}")
    check("progress was stored", len(before) > 20)

    # The store at rest, as a clean close leaves it: its write-ahead log folded in, so a save needs new space.
    with sqlite3.connect(os.path.join(data, "preferences.sqlite")) as db:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()
    os.remove(os.path.join(data, "lexavo.lock"))  # made afresh on the full disk
    goals = {name: open(os.path.join(data, name), "rb").read() for name in ("AchievementsData.json", "DailyEventsData.json")}
    listing = sorted(n for n in os.listdir(data) if n != "lexavo.lock")
    fill(mount)
    check("the disk is full", os.statvfs(mount).f_bavail == 0)
    full = dump(data)
    check(f"--dump-prefs on the full disk shows every key ({len(full)} of {len(before)})", full == before)
    check("--dump-prefs wrote nothing", sorted(os.listdir(data)) == listing)
    # The lock holds on the full disk: a second copy beside a running one is refused.
    first = subprocess.Popen([lexavo, "--data-dir", data, "--headless", "--frames", "100000"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 60
    while time.time() < deadline and not os.path.exists(os.path.join(data, "lexavo.lock")):
        time.sleep(0.05)
    time.sleep(0.5)
    code, out, err = run(data, "--headless", "--frames", "10")
    check(f"a second copy on the full disk is refused (got {code}: {err[-200:]})", code == 2 and "in use" in err)
    first.kill()
    first.wait(timeout=60)
    code, out, err = run(data, "--headless", "--frames", "600")
    check(f"a launch on the full disk exits 1 (got {code}: {err[-300:]})", code == 1)
    check("a launch on the full disk says saving failed", "cannot save" in err and "could not be saved" in err)
    code, out, err = run(data, "--headless", "--autoplay", "1")
    check(f"a demo run on the full disk exits 1 (got {code}: {err[-300:]})", code == 1)
    check("it says what it played was not saved", "could not be saved" in err)
    for name, before_bytes in goals.items():
        check(f"{name} is whole after the failed saves", open(os.path.join(data, name), "rb").read() == before_bytes)
    shot = os.path.join(mount, "shot.png")
    code, out, err = run(data, "--headless", "--screenshot", shot, "--at", "1")
    check(f"a screenshot on the full disk exits 1 (got {code})", code == 1)
    check("no screenshot file is left", not os.path.exists(shot))
    check("no temporary file is left", not [n for n in os.listdir(mount) if ".tmp-" in n])
    check("nothing was moved aside", not [n for n in os.listdir(data) if ".damaged" in n])

    unfill(mount)
    after = dump(data)
    check("every key from before is there once space is back",
          all(after.get(k) == v or k in ("FROM_LAUNCH", "GAME_ENTER") for k, v in before.items()))
    check("coins kept", after.get("Coins") == before.get("Coins"))
    code, out, err = run(data, "--headless", "--screenshot", shot, "--at", "1")
    check(f"a screenshot with space exits 0 (got {code})", code == 0)
finally:
    subprocess.run(["umount", mount])
    os.rmdir(mount)

print("full-disk checks passed" if not failures else f"{len(failures)} full-disk checks failed")
sys.exit(1 if failures else 0)
