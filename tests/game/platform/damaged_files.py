"""Damaged files in the data directory, and unusable settings, started from outside.

Each damaged file the game replaces or ignores is said once, at warning level, on the terminal and in the log;
where progress or a sign-in was lost the player also gets a toast (logged as "toast: ..."). The next launch is
quiet about what was already replaced. An unusable --settings file stops the game with status 2; each bad value
of a usable one is named in a warning. The window case needs Xvfb and is skipped without it.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

lexavo = sys.argv[1]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def run(data, *args, env=None):
    result = subprocess.run([lexavo, "--data-dir", data, *args], capture_output=True, text=True, timeout=120,
                            env=env)
    log = os.path.join(data, "lexavo.log")
    return result.returncode, result.stderr, open(log, errors="replace").read() if os.path.exists(log) else ""


def launch(data):
    return run(data, "--headless", "--frames", "240", "--lang", "ENGLISH", "--open", "menu")


def foreign_store(path):
    os.remove(path)
    for extra in ("-wal", "-shm"):
        if os.path.exists(path + extra):
            os.remove(path + extra)
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE entries (id INTEGER PRIMARY KEY, note TEXT)")
        db.execute("INSERT INTO entries (note) VALUES ('another program')")
    db.close()


def write(name, content, mode=0o644):
    def spoil(path):
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, mode)
    return spoil


SESSION = b'{"userId":"u0123456789abcdef","token":"0123456789abcdef0123"}'
# (file, how it is spoilt, words of the warning, the toast's words or None, whether the next launch is quiet)
CASES = [
    ("AchievementsData.json", write("AchievementsData.json", b'{"Achievements": [ {"Tag'), "goals:",
     "Your goal progress could not be read", True),
    ("DailyEventsData.json", write("DailyEventsData.json", b"\0\0\0\xff"), "goals:",
     "Your goal progress could not be read", True),
    ("cloud_session.json", write("cloud_session.json", b"{not json", 0o600), "cloud:",
     "Your sign-in could not be read", True),
    ("cloud_session.json", write("cloud_session.json", SESSION, 0o644), "readable by others",
     "Your sign-in could not be read", True),
    ("preferences.sqlite", foreign_store, "another program's database", "Saved progress could not be read", True),
    ("lexavo.conf", write("lexavo.conf", b"network = offline\n\0\x01\x02binary"), "is not a text file", None, False),
    ("lexavo.conf", write("lexavo.conf", b"network = maybe\n"), "network = maybe ignored", None, False),
]

with tempfile.TemporaryDirectory(prefix="lexavo-damage-") as root:
    seed = os.path.join(root, "seed")
    os.makedirs(seed)
    with open(os.path.join(seed, "lexavo.conf"), "w") as f:
        f.write("network = offline\n")  # no lookups of the shipped example addresses
    code, err, _ = run(seed, "--headless", "--autoplay", "1", "--lang", "ENGLISH")
    check(f"the seed run exits 0 (got {code}: {err[-300:]})", code == 0)
    for n, (name, spoil, warning, toast, quiet_after) in enumerate(CASES):
        data = os.path.join(root, f"case-{n}")
        shutil.copytree(seed, data)
        os.remove(os.path.join(data, "lexavo.log"))
        spoil(os.path.join(data, name))
        code, err, log = launch(data)
        label = f"{name} ({warning})"
        check(f"{label}: the launch exits 0 (got {code}: {err[-300:]})", code == 0)
        told = [line for line in err.splitlines() if warning in line]
        check(f"{label}: said once at warning level on the terminal (got {told})",
              len(told) == 1 and "warning" in told[0])
        check(f"{label}: said in the log", any(warning in line and line.startswith("warning")
                                               for line in log.splitlines()))
        toasts = [line for line in log.splitlines() if line.startswith("info toast:")]
        if toast:
            check(f"{label}: the player gets a toast (got {toasts})", any(toast in line for line in toasts))
        else:
            check(f"{label}: no toast (got {toasts})", not toasts)
        code, err, _ = launch(data)
        if quiet_after:
            check(f"{label}: the next launch is quiet (got {err[-300:]!r})", warning not in err)

    # Settings named with --settings: an unusable file stops the game, bad values are each named.
    settings_dir = os.path.join(root, "settings")
    os.makedirs(settings_dir)
    binary = os.path.join(settings_dir, "binary.conf")
    with open(binary, "wb") as f:
        f.write(b"\x7fELF\0\0\0\x02\x01")
    huge = os.path.join(settings_dir, "huge.conf")
    with open(huge, "wb") as f:
        f.truncate(50 * 1024 * 1024)
    for path, why in ((settings_dir, "not a file"), (binary, "not a text file"), (huge, "too large"),
                      (os.path.join(settings_dir, "missing.conf"), "no such file")):
        code, err, _ = run(os.path.join(root, "unused"), "--headless", "--frames", "5", "--settings", path)
        check(f"--settings {os.path.basename(path)}: exits 2 (got {code})", code == 2)
        check(f"--settings {os.path.basename(path)}: says {why!r} (got {err[-200:]!r})", why in err)
    bad = os.path.join(settings_dir, "bad.conf")
    with open(bad, "w") as f:
        f.write("network = maybe\nstore_url = javascript:alert(1)\npromotion_server = file:///etc/\n"
                "cloud_url = http://127.0.0.1:9/\n")
    code, err, _ = run(os.path.join(root, "bad-values"), "--headless", "--frames", "5", "--settings", bad)
    check(f"bad values still run (got {code}: {err[-300:]})", code == 0)
    for value in ("network = maybe", "store_url = javascript:alert(1)", "promotion_server = file:///etc/"):
        check(f"{value!r} is named in a warning", any(value in line and "warning" in line for line in err.splitlines()))
    check("the good value passes silently", "cloud_url" not in err)

    # window.txt is read by a window only: a private X server shows one.
    if shutil.which("Xvfb"):
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "640x960x24", "-nolisten", "tcp"],
                                pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        number = os.read(r, 16).decode().strip()
        os.close(r)
        try:
            data = os.path.join(root, "window")
            shutil.copytree(seed, data)
            with open(os.path.join(data, "window.txt"), "w") as f:
                f.write("10 20 99999999 5 0\n")
            env = dict(os.environ, DISPLAY=":" + number, SDL_VIDEODRIVER="x11")
            code, err, log = run(data, "--frames", "10", env=env)
            told = [line for line in err.splitlines() if "window.txt is damaged" in line]
            check(f"a damaged window.txt is said once at warning level (got {code}: {err[-300:]!r})",
                  code == 0 and len(told) == 1 and "warning" in told[0])
        finally:
            xvfb.terminate()
            xvfb.wait(timeout=10)
    else:
        print("no Xvfb: the window.txt case is skipped")

print("damage checks passed" if not failures else f"{len(failures)} damage checks failed")
sys.exit(1 if failures else 0)
