"""Launches `lexavo` headless twice on one fresh data directory and checks the store through --dump-prefs.

Between the launches the store is edited the way play would leave it (37 coins, another language, the
per-launch flags set), so the second launch shows that it writes no default and resets the per-launch flags.
Last, --lang, the number flags and a screenshot that cannot be written are checked on the same directory.
"""
import json
import shutil
import sqlite3
import subprocess
import sys

lexavo, data = sys.argv[1], sys.argv[2]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def run(*args, expect=0):
    result = subprocess.run([lexavo, "--data-dir", data, *args], capture_output=True, text=True, timeout=90)
    check(f"{' '.join(args)} exits {expect} (got {result.returncode}: {result.stderr[-400:]})",
          result.returncode == expect)
    return result.stdout


def dump():
    return json.loads(run("--dump-prefs"))


PER_LAUNCH = ["isMoreGameLoaded", "isLevelfinishGamesLoaded", "GAME_ENTER", "ExitPromotionAvailable"]
# "DailyMissionAvailable" is left out: the mission engine settles it while the splash loads.
DEFAULTS = {
    "isFirstLaunch": True, "Language": "ENGLISH", "Coins": 150, "DailyRewardAvailable": True,
    "Notification": True, "level": 1, "MISSION_DAY": 1, "TutorialStart": True,
    "TutorialHint": False, "Tutorialshuffle": False, "TutorialREVEAL": True, "showrate": "showratefalse",
    "rate": "ratefalse", "isSFXEnable": "isSFXEnabletrue", "isBGMEnable": "isBGMEnabletrue",
}

shutil.rmtree(data, ignore_errors=True)
run("--headless", "--frames", "600")
first = dump()
for key, value in DEFAULTS.items():
    check(f"first launch {key} = {value!r} (got {first.get(key)!r})", first.get(key) == value)
for key in PER_LAUNCH:
    check(f"first launch {key}", first.get(key) == key + "false")
# The first menu asks for the language and so clears the launch flag the splash set.
check("first menu clears FROM_LAUNCH", first.get("FROM_LAUNCH") is False)
check("Initialize_levels", first.get("Initialize_levels") is True)
check("main menu stamped appUpdateTime", first.get("AppUpdateTime") is True and first.get("appUpdateTime"))

# Preference types as the store numbers them: 0 bool, 1 int, 2 string.
with sqlite3.connect(f"{data}/preferences.sqlite") as db:
    rows = [("Coins", 1, "37"), ("Language", 2, "TAMIL"), ("TutorialStart", 0, "false"), ("FROM_LAUNCH", 0, "false")]
    rows += [(key, 2, key + "true") for key in PER_LAUNCH]
    db.executemany("INSERT OR REPLACE INTO entries (key, type, value) VALUES (?, ?, ?)", rows)

# Two seconds: the splash has written its per-launch entries and the menu has not yet taken over.
run("--headless", "--frames", "120")
second = dump()
check("coins kept", second.get("Coins") == 37)
check("language kept", second.get("Language") == "TAMIL")
check("tutorial flag kept", second.get("TutorialStart") is False)
check("update stamp kept", second.get("appUpdateTime") == first.get("appUpdateTime"))
for key in PER_LAUNCH:
    check(f"second launch resets {key}", second.get(key) == key + "false")
check("second launch sets FROM_LAUNCH", second.get("FROM_LAUNCH") is True)

# --lang stores the language as if the player had chosen it; an unknown one is refused before anything runs.
run("--headless", "--frames", "30", "--lang", "BANGLA")
check("--lang stored", dump().get("Language") == "BANGLA")
run("--headless", "--frames", "30", "--lang", "KLINGON", expect=2)
check("unknown language changes nothing", dump().get("Language") == "BANGLA")

# Numbers are read whole; a level past the country's last one is refused once the place map is known.
for value in ("4294967297", "5abc", "0", "-1"):
    run("--headless", "--frames", "30", "--level", value, expect=2)
run("--headless", "--frames", "600", "--level", "100000", expect=2)
# A screenshot that cannot be written is a failure, said and returned.
run("--headless", "--screenshot", "/dev/full", "--at", "0.5", expect=1)

print("launch checks passed" if not failures else f"{len(failures)} launch checks failed")
sys.exit(1 if failures else 0)
