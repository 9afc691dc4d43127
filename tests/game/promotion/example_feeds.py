"""Serves the example promotion folder over HTTP on loopback and runs `lexavo --headless` against it.

The server is `lexavo-server --static DIR` when it is given, else Python's own static server. After one headless
run that shows the main menu, the data directory must hold the feed caches and the icons of every promotion
surface; the demo must earn coins from a rewarded video in the free-coins pop-up; a run with `no_ads = true`
must show no ad.
"""
import os
import shutil
import socket
import subprocess
import sys
import time

lexavo, folder, data = sys.argv[1], sys.argv[2], sys.argv[3]
server_program = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(port):
    for _ in range(200):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                return True
        time.sleep(0.05)
    return False


port = free_port()
if server_program:
    command = [server_program, "--static", folder, "--listen", f"127.0.0.1:{port}",
               "--db", "sqlite:" + data + "-cloud.sqlite"]
else:
    command = [sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1", "--directory", folder]
server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    check("the static server starts", wait_for(port))
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    settings = os.path.join(data, "test.conf")
    with open(settings, "w") as conf:
        conf.write(f"promotion_server = http://127.0.0.1:{port}/\nnetwork = online\n")
    result = subprocess.run([lexavo, "--headless", "--verbose", "--frames", "240", "--data-dir", data, "--settings", settings],
                            capture_output=True, text=True, timeout=120)
    check(f"lexavo exits 0 (got {result.returncode}: {result.stderr[-400:]})", result.returncode == 0)
    for name in ["promotionData.json", "ExitPromoData.json", "popupPromoIcon.png", "ExitPromoIcon.png",
                 "moreGamesIcon0.png", "gamesIcon1.png"]:
        check(f"{name} in the data directory", os.path.isfile(os.path.join(data, name)))
    check("the house ads filled", "adViewDidReceiveAd rewardedAd" in result.stdout + result.stderr)
    with open(os.path.join(folder, "games", "lexavo", "popup_promotion.json"), "rb") as served:
        with open(os.path.join(data, "promotionData.json"), "rb") as cached:
            check("the cached feed is the served one", served.read() == cached.read())

    demo_data = data + "-demo"
    shutil.rmtree(demo_data, ignore_errors=True)
    demo = subprocess.run([lexavo, "--headless", "--verbose", "--autoplay", "2", "--data-dir", demo_data, "--settings", settings],
                          capture_output=True, text=True, timeout=120)
    check(f"the demo exits 0 (got {demo.returncode}: {demo.stdout[-600:]} {demo.stderr[-600:]})", demo.returncode == 0)
    check("the demo earns 20 coins from a rewarded video", "rewarded video paid 20 coins" in demo.stdout)

    with open(settings, "a") as conf:
        conf.write("no_ads = true\n")
    quiet = subprocess.run([lexavo, "--headless", "--verbose", "--frames", "120", "--data-dir", data, "--settings", settings],
                           capture_output=True, text=True, timeout=120)
    output = quiet.stdout + quiet.stderr
    check("no_ads: every load is no fill", "adViewDidFailToReceiveAdWithError rewardedAd no fill" in output)
    check("no_ads: no ad arrives", "adViewDidReceiveAd" not in output)
finally:
    server.terminate()
    server.wait(timeout=10)
    for leftover in (data + "-cloud.sqlite", data + "-cloud.sqlite-wal", data + "-cloud.sqlite-shm"):
        if os.path.exists(leftover):
            os.remove(leftover)

print("example feeds checked" if not failures else f"{len(failures)} checks failed")
sys.exit(1 if failures else 0)
