"""The program's options from outside: what each bad one answers, --help, and the caps on long runs (a demo of
100000 levels ends after an hour of virtual time, about half a minute here).

Every case runs `lexavo` on a data directory of its own and checks the exit status and a few words of what it
printed; a refused option never starts the game (no data directory is made).
"""
import os
import subprocess
import sys
import tempfile

lexavo = sys.argv[1]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


# (arguments, exit status, words that must be printed, whether the game may have started)
CASES = [
    (["--help"], 0, ["--autoplay N", "--frames N", "--settings FILE", "--dump-prefs", "Exit status"], False),
    (["--no-such-option"], 2, ["unknown option --no-such-option", "--help"], False),
    (["--lang", ""], 2, ["unknown language \"\""], False),
    (["--lang", "KLINGON"], 2, ["unknown language \"KLINGON\""], False),
    (["--lang"], 2, ["--lang needs a value"], False),
    (["--open", "shop"], 2, ["--open wants menu, countries, map or daily"], False),
    (["--daily", "2027-02-30"], 2, ["--daily wants an ISO date", "2027-02-30"], False),
    (["--autoplay", "0"], 2, ["--autoplay needs a whole number"], False),
    (["--frames", "soon"], 2, ["--frames wants a whole number"], False),
    (["--headless", "--frames", "5", "--country", "Atlantis"], 2, ["no country \"Atlantis\"", "Japan"], True),
    (["--headless", "--frames", "5", "--open", "map", "--country", "Atlantis"], 2, ["no country \"Atlantis\""], True),
    (["--headless", "--frames", "5", "--open", "map", "--country", "Japan"], 0, [], True),
    (["--headless", "--frames", "6", "--screenshot", "SHOT", "--at", "5"], 1,
     ["no screenshot", "before --at 5.00 s", "the last of --frames"], True),
    (["--headless", "--frames", "6", "--screenshot", "SHOT", "--at", "99999"], 1,
     ["--at 99999 is later than an hour", "before --at 3600.00 s"], True),
]

with tempfile.TemporaryDirectory(prefix="lexavo-flags-") as root:
    for n, (args, status, words, starts) in enumerate(CASES):
        data = os.path.join(root, f"case-{n}")
        shot = os.path.join(root, f"shot-{n}.png")
        argv = [lexavo, "--data-dir", data] + [shot if a == "SHOT" else a for a in args]
        label = " ".join(args) or "(none)"
        try:
            result = subprocess.run(argv, capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            check(f"{label}: ends by itself within a minute", False)
            continue
        said = result.stdout + result.stderr
        check(f"{label}: exits {status} (got {result.returncode}: {said[-300:]})", result.returncode == status)
        for word in words:
            check(f"{label}: says {word!r} (got {said[-400:]!r})", word in said)
        if not starts:
            check(f"{label}: the game did not start (no data directory)", not os.path.exists(data))
        check(f"{label}: no screenshot is left behind", status == 0 or not os.path.exists(shot))

    # No display and no --headless: a clear refusal, not a game running unseen at full speed.
    bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    result = subprocess.run([lexavo, "--data-dir", os.path.join(root, "no-display"), "--frames", "600"],
                            capture_output=True, text=True, timeout=60, env=bare)
    check(f"without a display the game stops with 1 and says why (got {result.returncode}: {result.stderr[-300:]!r})",
          result.returncode == 1 and "no display" in result.stderr and "--headless" in result.stderr)

    # A run asked for weeks of frames is cut to an hour and says so; --at 0 ends it at once with its shot.
    data = os.path.join(root, "long")
    shot = os.path.join(root, "long.png")
    result = subprocess.run([lexavo, "--data-dir", data, "--headless", "--frames", "100000000", "--size", "60x90",
                             "--screenshot", shot, "--at", "0", "--open", "menu", "--level", "100000"],
                            capture_output=True, text=True, timeout=120)
    check(f"--frames 100000000 says it runs an hour (got {result.stderr[-300:]!r})",
          "--frames 100000000 is more than an hour; running 216000 frames" in result.stderr)

    # A demo asked for weeks of levels plays an hour of virtual time and says so.
    offline = os.path.join(root, "offline.conf")
    with open(offline, "w") as f:
        f.write("network = offline\n")
    result = subprocess.run([lexavo, "--data-dir", os.path.join(root, "demo"), "--headless", "--settings", offline,
                             "--autoplay", "100000"], capture_output=True, text=True, timeout=400)
    check(f"--autoplay 100000 stops after an hour of play and says so (got {result.returncode}: "
          f"{result.stdout[-200:]!r})", result.returncode == 0 and "an hour of play" in result.stdout)

print("flag checks passed" if not failures else f"{len(failures)} flag checks failed")
sys.exit(1 if failures else 0)
