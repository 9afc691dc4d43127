#!/usr/bin/env python3
"""Review screenshots of the cloud pop-ups: the sign-in form in ENGLISH and HINDI, and the leaderboard of 150 players in ENGLISH and
HINDI with photos, read through the whole real path (lexavo-server on loopback, the desktop client's sign-in,
its leaderboard request, the photo downloads and cache).

Usage: scripts/cloud-screens.py [BUILD_DIR] [OUT_DIR]   (defaults: build, docs/screens)
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

build = sys.argv[1] if len(sys.argv) > 1 else "build"
out_dir = sys.argv[2] if len(sys.argv) > 2 else "docs/screens"
lexavo = os.path.join(build, "hosts/desktop/lexavo")
server_bin = os.path.join(build, "server/lexavo-server")
work = tempfile.mkdtemp(prefix="lexavo-cloud-screens-")
db = "sqlite:" + os.path.join(work, "cloud.db")

FIRST = ["Aarav", "Maya", "Liam", "Priya", "Noah", "Ananya", "Emma", "Rohan", "Olivia", "Kavya", "Lucas", "Isha",
         "Mia", "Arjun", "Sofia", "Diya", "Ethan", "Meera", "Zara", "Vikram", "Chloe", "Nisha", "Leo", "Tara", "Omar"]
HINDI = ["आरव", "माया", "प्रिया", "रोहन", "अनन्या", "काव्या", "ईशा", "अर्जुन", "दिया", "मीरा", "विक्रम", "निशा",
         "तारा", "कबीर", "सिया", "आदित्य", "पूजा", "राहुल", "नेहा", "सूरज", "गीता", "अमित", "ज़ोया", "करण", "रिया"]
COLOURS = ["#e4572e", "#29335c", "#f3a712", "#669bbc", "#a8c686", "#8e44ad", "#16a085", "#d35400", "#2c3e50",
           "#c0392b", "#27ae60", "#2980b9"]


def photos(static):
    os.makedirs(os.path.join(static, "photos"))
    for i, colour in enumerate(COLOURS):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" '
               f'fill="{colour}"/><circle cx="50" cy="38" r="19" fill="#fff" opacity="0.9"/><ellipse cx="50" cy="92" '
               f'rx="33" ry="27" fill="#fff" opacity="0.9"/></svg>')
        subprocess.run(["rsvg-convert", "-o", os.path.join(static, "photos", f"a{i}.png")], input=svg.encode(),
                       check=True)


def call(base, method, path, token=None, body=None):
    request = urllib.request.Request(base + path, method=method, data=None if body is None else json.dumps(body).encode())
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    for _ in range(100):
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                return json.loads(answer.read() or b"{}")
        except urllib.error.HTTPError as error:
            # One address signs in 150 players here: the server spaces such bursts out, and says how long to wait.
            if error.code != 429:
                raise
            time.sleep(int(error.headers.get("Retry-After", "1")))
    raise RuntimeError("the server kept answering 429")


def seed(base, i):
    name = f"player{i:03d}"
    session = call(base, "POST", "/v1/sessions", body={"name": name, "password": "review-password"})
    uid, token = session["userId"], session["token"]
    photo = f"{base}/photos/a{i % len(COLOURS)}.png" if i % 5 != 4 else ""
    for language, names in (("ENGLISH", FIRST), ("HINDI", HINDI)):
        display = names[i % len(names)] + ("" if i < len(names) else f" {i // len(names) + 1}")
        levels, coins = 600 - i * 3 - (i % 7), 20000 - i * 97
        call(base, "PUT", f"/v1/users/{uid}", token, {"name": display, "profileUrl": photo, "language": language,
                                                      "currentLevel": levels, "coinCount": coins})
        call(base, "PUT", f"/v1/users/{uid}/languages/{language}", token, {"currentLevel": levels, "coinCount": coins})


def add_user(name):
    subprocess.run([server_bin, "--db", db, "add-user", name], input="review-password\n", text=True, check=True,
                   capture_output=True)


os.makedirs(out_dir, exist_ok=True)
static = os.path.join(work, "static")
photos(static)
names = [f"player{i:03d}" for i in range(150)] + ["asha"]
with concurrent.futures.ThreadPoolExecutor(6) as pool:
    list(pool.map(add_user, names))
server = subprocess.Popen([server_bin, "--db", db, "--listen", "127.0.0.1:0", "--static", static,
                           "--private-pictures"], stdout=subprocess.PIPE, text=True)
try:
    base = "http://127.0.0.1:" + re.search(r":(\d+)\s*$", server.stdout.readline()).group(1)
    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        list(pool.map(lambda i: seed(base, i), range(150)))
    settings = os.path.join(work, "lexavo.conf")
    with open(settings, "w") as conf:
        conf.write(f"cloud_url = {base}\nnetwork = online\n")
    env = dict(os.environ, LEXAVO_PASSWORD="review-password", SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

    def run(data, language, *args):
        subprocess.run([lexavo, "--headless", "--size", "540x799", "--data-dir", data, "--settings", settings,
                        "--lang", language, *args], env=env, check=True, capture_output=True, timeout=300)

    for language in ("ENGLISH", "HINDI"):
        run(os.path.join(work, "fresh-" + language), language, "--popup", "POPUP_SIGN_IN", "--screenshot",
            os.path.join(out_dir, f"sign-in-{language}.png"), "--at", "4.2")
    for language in ("ENGLISH", "HINDI"):
        data = os.path.join(work, language)
        # Asha sits below the hundred shown rows, so her own row shows under the list.
        run(data, language, "--sign-in", "asha", "--frames", "60")
        session = call(base, "POST", "/v1/sessions", body={"name": "asha", "password": "review-password"})
        record = {"name": "Asha", "profileUrl": f"{base}/photos/a3.png", "language": language, "currentLevel": 180,
                  "coinCount": 5400}
        call(base, "PUT", f"/v1/users/{session['userId']}", session["token"], record)
        call(base, "PUT", f"/v1/users/{session['userId']}/languages/{language}", session["token"],
             {"currentLevel": 180, "coinCount": 5400})
        run(data, language, "--sign-in", "asha", "--frames", "300")  # stores the list
        run(data, language, "--popup", "POPUP_LEADERBOARD", "--frames", "300")  # fetches and caches the photos
        run(data, language, "--popup", "POPUP_LEADERBOARD", "--screenshot",
            os.path.join(out_dir, f"leaderboard-150-{language}.png"), "--at", "4.2")
finally:
    server.terminate()
    server.wait(timeout=10)
    shutil.rmtree(work, ignore_errors=True)
print("written to", out_dir)
