"""Two headless desktop clients against one real lexavo-server on loopback (SQLite).

Ann signs in on the first client and plays five levels; the second client, on a fresh data directory, signs in
to the same account and shows the five levels and the coins after its merge. A wrong password changes nothing,
and a second account (Bob) cannot change Ann's records, neither by playing nor by asking the server directly.
Cleo's restore on a fresh computer that plays at once (answering the first-launch language question after the
restore) keeps the cloud's levels and gifts and sends back no inflated count.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.error
import urllib.request

lexavo, server_bin, work = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)
        print("FAIL", what)


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
db = "sqlite:" + os.path.join(work, "cloud.db")

for name, password in (("ann", "ann-password-1"), ("bob", "bob-password-1"), ("cleo", "cleo-password-1")):
    made = subprocess.run([server_bin, "--db", db, "add-user", name], input=password + "\n", text=True,
                          capture_output=True, timeout=30)
    check(f"add-user {name} (got {made.returncode}: {made.stderr[-300:]})", made.returncode == 0)

server = subprocess.Popen([server_bin, "--db", db, "--listen", "127.0.0.1:0"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
try:
    line = server.stdout.readline()
    match = re.search(r":(\d+)\s*$", line)
    if not match:
        print("FAIL the server did not say where it listens:", line, server.stderr.read()[-500:])
        sys.exit(1)
    base = "http://127.0.0.1:" + match.group(1)
    settings = os.path.join(work, "lexavo.conf")
    with open(settings, "w") as out:
        out.write(f"cloud_url = {base}\nnetwork = online\n")

    def play(data, name, password, *args):
        env = dict(os.environ, LEXAVO_PASSWORD=password, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        result = subprocess.run([lexavo, "--headless", "--data-dir", data, "--settings", settings, "--lang",
                                 "ENGLISH", "--sign-in", name, *args], capture_output=True, text=True, env=env,
                                timeout=240)
        check(f"{name} {' '.join(args)} exits 0 (got {result.returncode}: {result.stderr[-400:]})",
              result.returncode == 0)
        check(f"{name}'s password is never printed", password not in result.stdout + result.stderr)
        return result.stdout

    def prefs(data):
        result = subprocess.run([lexavo, "--data-dir", data, "--dump-prefs"], capture_output=True, text=True,
                                timeout=60)
        return json.loads(result.stdout)

    def call(method, path, token=None, body=None):
        request = urllib.request.Request(base + path, method=method,
                                         data=None if body is None else json.dumps(body).encode())
        if token:
            request.add_header("Authorization", "Bearer " + token)
        if body is not None:
            request.add_header("Content-Type", "application/json")
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, json.loads(answer.read() or b"{}")
        except urllib.error.HTTPError as refused:
            return refused.code, {}

    def session(name, password):
        status, answer = call("POST", "/v1/sessions", body={"name": name, "password": password})
        check(f"{name} signs in over HTTP (got {status})", status == 200)
        return answer.get("userId", ""), answer.get("token", "")

    # Ann plays five levels on the first computer.
    first = os.path.join(work, "first")
    out = play(first, "ann", "ann-password-1", "--autoplay", "5")
    check("the first client signs in", "sign-in: signed in as ann" in out)
    check("the first client plays five levels", "autoplay done: levels 5" in out)
    one = prefs(first)
    check(f"five levels on the first client (got {one.get('levelNumENGLISH')})", one.get("levelNumENGLISH") == 5)
    coins = one.get("Coins")
    # 150 to start, 2000 for the first connection, level rewards less the hints the demo buys.
    check(f"the first sign-in paid its reward (coins {coins})", isinstance(coins, int) and coins >= 2000)
    session_file = os.path.join(first, "cloud_session.json")
    check("the session file is private", os.path.exists(session_file) and
          (os.stat(session_file).st_mode & 0o777) == 0o600)

    ann_id, ann_token = session("ann", "ann-password-1")
    status, data = call("GET", f"/v1/users/{ann_id}/languages", ann_token)
    check(f"the server holds Ann's five levels and coins (got {data})",
          data.get(ann_id, {}).get("ENGLISH") == {"currentLevel": 5, "coinCount": coins})

    # A fresh computer: Ann signs in and gets her progress through the merge (and no second reward).
    second = os.path.join(work, "second")
    out = play(second, "ann", "ann-password-1", "--frames", "300")
    two = prefs(second)
    check(f"the second client shows five levels (got {two.get('levelNumENGLISH')})", two.get("levelNumENGLISH") == 5)
    check(f"the second client shows the coins (got {two.get('Coins')}, want {coins})", two.get("Coins") == coins)
    check("the merge rebuilt the first country",
          two.get("countriesPlayedLevelCount_America_ENGLISH") == 5 and two.get("level") == 5)

    # A wrong password: no session, no progress, nothing changed on the server.
    third = os.path.join(work, "third")
    out = play(third, "ann", "not-her-password", "--frames", "240")
    three = prefs(third)
    check("a wrong password is refused", "sign-in: failed (WrongNameOrPassword)" in out)
    check("a wrong password signs nobody in", three.get("connectAs", "") == "" and
          not os.path.exists(os.path.join(third, "cloud_session.json")))
    check("a wrong password restores nothing", three.get("levelNumENGLISH", 0) == 0)

    # Bob plays one level on his own computer, then tries to write Ann's records directly.
    fourth = os.path.join(work, "fourth")
    bob_out = play(fourth, "bob", "bob-password-1", "--autoplay", "1")
    check(f"Bob signs in and plays (got {bob_out[-300:]!r})", "sign-in: signed in as bob" in bob_out and "autoplay done: levels 1" in bob_out)
    bob_id, bob_token = session("bob", "bob-password-1")
    for path, body in ((f"/v1/users/{ann_id}/languages/ENGLISH", {"currentLevel": 0, "coinCount": 0}),
                       (f"/v1/users/{ann_id}", {"name": "bob", "profileUrl": "", "language": "ENGLISH",
                                                "currentLevel": 0, "coinCount": 0})):
        status, _ = call("PUT", path, bob_token, body)
        check(f"Bob may not write {path} (got {status})", status == 403)
    status, _ = call("GET", f"/v1/users/{ann_id}/languages", bob_token)
    check(f"Bob may not read Ann's progress (got {status})", status == 403)
    ann_id, ann_token = session("ann", "ann-password-1")
    status, data = call("GET", f"/v1/users/{ann_id}/languages", ann_token)
    check(f"Ann's records are as she left them (got {status} {data})",
          data.get(ann_id, {}).get("ENGLISH") == {"currentLevel": 5, "coinCount": coins})
    # The server shares one copy of each leaderboard for a second, so a fresh record may take that long to show.
    deadline = time.monotonic() + 5
    while True:
        status, board = call("GET", "/v1/languages/ENGLISH/leaderboard?limit=10", ann_token)
        names = [row.get("fbId") for row in board.get("leaderboard", {}).get("ENGLISH", [])]
        if names[:2] == [ann_id, bob_id] or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    check(f"both players are on the leaderboard, Ann first (got {names}, Ann {ann_id}, Bob {bob_id})",
          names[:2] == [ann_id, bob_id])

    # Cleo plays six levels, then starts a fresh computer with a demo run: the restore comes first, the
    # first-launch language question after it, and the level played next is her seventh.
    play(os.path.join(work, "cleo-first"), "cleo", "cleo-password-1", "--autoplay", "6")
    fresh = os.path.join(work, "cleo-fresh")
    out = play(fresh, "cleo", "cleo-password-1", "--autoplay", "1")
    restored = prefs(fresh)
    check(f"the restore keeps the levels (got levelNum {restored.get('levelNumENGLISH')}, America "
          f"{restored.get('countriesPlayedLevelCount_America_ENGLISH')})",
          restored.get("levelNumENGLISH") == 7 and restored.get("countriesPlayedLevelCount_America_ENGLISH") == 7)
    check("the restore keeps the gift it paid", restored.get("CountriesGiftsClaimed_America_ENGLISH_0") is True and
          restored.get("countriesGiftsUnlockCount_America_ENGLISH") == 1)
    cleo_id, cleo_token = session("cleo", "cleo-password-1")
    status, data = call("GET", f"/v1/users/{cleo_id}/languages", cleo_token)
    check(f"the cloud holds seven levels for Cleo (got {data})",
          data.get(cleo_id, {}).get("ENGLISH", {}).get("currentLevel") == 7)
finally:
    server.terminate()
    server.wait(timeout=10)

if failures:
    sys.exit(1)
print("cloud end to end: ok")
