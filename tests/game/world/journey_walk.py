"""Walks the journey with the demo from fresh data directories and checks what the player's walk leaves behind.

Twelve English levels cross from the first country into the second through the real screens: the analytics file
starts with the menu and shows the level map before every game screen. Two hundred levels play the whole journey
and on (replays from the map): the run ends well and no stored count passes its total.
"""
import json
import shutil
import subprocess
import sys

lexavo, root = sys.argv[1], sys.argv[2]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def walk(levels):
    data = f"{root}/walk-{levels}"
    shutil.rmtree(data, ignore_errors=True)
    result = subprocess.run([lexavo, "--headless", "--data-dir", data, "--autoplay", str(levels), "--lang", "ENGLISH"],
                            capture_output=True, text=True, timeout=560)
    check(f"--autoplay {levels} exits 0 (got {result.returncode}: {result.stdout[-300:]})", result.returncode == 0)
    prefs = json.loads(subprocess.run([lexavo, "--data-dir", data, "--dump-prefs"], capture_output=True, text=True,
                                      timeout=60).stdout)
    with open(f"{data}/analytics.jsonl", encoding="utf-8") as lines:
        screens = [row["name"] for row in map(json.loads, lines) if row.get("kind") == "screen"]
    return prefs, screens


prefs, screens = walk(12)
check("the menu is the first screen", screens[:1] == ["MenuScreen"])
for i, screen in enumerate(screens):
    if screen == "GameScreen":
        check(f"the level map comes before game screen {i}", i > 0 and screens[i - 1] == "LevelScreen")
check("twelve game screens", screens.count("GameScreen") == 12)
check("the second country is unlocked", prefs.get("countriesUnlockedCount_ENGLISH") == 2)
check("America is complete", prefs.get("country_America_ENGLISH") is True)
check("two levels of Australia", prefs.get("countriesPlayedLevelCount_Australia_ENGLISH") == 2)

prefs, screens = walk(200)
countries = [key.split("_")[1] for key in prefs if key.startswith("countriesTotLevelCount_") and key.endswith("_ENGLISH")]
for country in countries:
    total = prefs[f"countriesTotLevelCount_{country}_ENGLISH"]
    gifts = prefs[f"countriesTotGiftsCount_{country}_ENGLISH"]
    check(f"{country} played within its total", prefs.get(f"countriesPlayedLevelCount_{country}_ENGLISH", 0) == total)
    check(f"{country} gifts within their total", prefs.get(f"countriesGiftsUnlockCount_{country}_ENGLISH", 0) <= gifts)
    stray = [key for key in prefs if key.startswith(f"CountriesGiftsClaimed_{country}_ENGLISH_")
             and int(key.rsplit("_", 1)[1]) >= gifts]
    check(f"{country} has no flag for a gift it lacks: {stray}", not stray)
check("every country unlocked, no more", prefs.get("countriesUnlockedCount_ENGLISH") == len(countries))
check("the completed count stops at the journey's end",
      prefs.get("levelNumENGLISH") == sum(prefs[f"countriesTotLevelCount_{c}_ENGLISH"] for c in countries))
check("two hundred game screens", screens.count("GameScreen") == 200)

print(f"{len(failures)} journey checks failed" if failures else "journey checks passed")
sys.exit(1 if failures else 0)
