"""Installs the build into a scratch prefix and checks the installed game from outside the build tree."""
import os
import shutil
import subprocess
import sys
import tempfile

build, prefix = sys.argv[1], os.path.abspath(sys.argv[2])
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else " " + detail))
    if not ok:
        failures.append(what)


shutil.rmtree(prefix, ignore_errors=True)
done = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
check("cmake --install succeeds", done.returncode == 0, done.stderr[-2000:])

share = os.path.join(prefix, "share")
entry = os.path.join(share, "applications", "org.lexavo.Lexavo.desktop")
metainfo = os.path.join(share, "metainfo", "org.lexavo.Lexavo.metainfo.xml")
for path in [os.path.join(prefix, "bin", "lexavo"), entry, metainfo, os.path.join(share, "lexavo", "lexavo.conf"),
             os.path.join(share, "lexavo", "assets", "Data", "English_Data.json"),
             os.path.join(share, "icons", "hicolor", "scalable", "apps", "org.lexavo.Lexavo.svg")] + [
        os.path.join(share, "icons", "hicolor", f"{s}x{s}", "apps", "org.lexavo.Lexavo.png")
        for s in (16, 32, 48, 64, 128, 256)]:
    check("installed " + os.path.relpath(path, prefix), os.path.isfile(path))

# From a directory that holds nothing of the game, and with no hint where its assets are.
env = {k: v for k, v in os.environ.items() if k != "LEXAVO_ASSETS"}
with tempfile.TemporaryDirectory() as elsewhere:
    data = os.path.join(elsewhere, "data")
    run = subprocess.run([os.path.join(prefix, "bin", "lexavo"), "--headless", "--frames", "60", "--data-dir", data],
                         cwd=elsewhere, env=env, capture_output=True, text=True, timeout=120)
    check("the installed program runs 60 frames and exits 0", run.returncode == 0, run.stderr[-2000:])
    log = open(os.path.join(data, "lexavo.log"), encoding="utf-8").read() if os.path.exists(
        os.path.join(data, "lexavo.log")) else ""
    wanted = "assets from " + os.path.join(share, "lexavo", "assets") + "/"
    check("it reads the installed assets", wanted in log, log[:500])

for tool in (["desktop-file-validate", entry], ["appstreamcli", "validate", "--no-net", metainfo]):
    if shutil.which(tool[0]) is None:
        check(tool[0] + " is installed (scripts/deps.sh)", False)
        continue
    done = subprocess.run(tool, capture_output=True, text=True)
    check(tool[0] + " accepts the file", done.returncode == 0, done.stdout + done.stderr)

shutil.rmtree(prefix, ignore_errors=True)
print(f"{len(failures)} install checks failed" if failures else "all install checks passed")
sys.exit(1 if failures else 0)
