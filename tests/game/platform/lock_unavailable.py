"""Data directories whose lock cannot be held, started from outside.

When "lexavo.lock" cannot be made or locked (it is a directory, the data directory is a file), the game refuses
to start with status 2 and says why, rather than run where a second copy could share the store. A read-only data
directory is still played (nothing there can be lost): the game says so, a second copy beside it is refused, and
the run ends with status 1 because what it played was not saved. The read-only case needs a read-only file
system (mounted here as root) or a user that permissions bind; it is skipped with a message otherwise.
"""
import os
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
    result = subprocess.run([lexavo, "--data-dir", data, "--headless", *args], capture_output=True, text=True,
                            timeout=120)
    return result.returncode, result.stderr


def seed(data):
    code, err = run(data, "--frames", "30")
    check(f"a first launch on {data} exits 0 (got {code}: {err[-200:]})", code == 0)


with tempfile.TemporaryDirectory(prefix="lexavo-lock-") as root:
    # (how the directory is spoilt, the words of the refusal)
    spoilt = os.path.join(root, "lock-is-a-directory")
    seed(spoilt)
    os.remove(os.path.join(spoilt, "lexavo.lock"))
    os.mkdir(os.path.join(spoilt, "lexavo.lock"))
    a_file = os.path.join(root, "data-is-a-file")
    with open(a_file, "w") as f:
        f.write("not a directory")
    for data in (spoilt, a_file):
        for args in (("--frames", "30"), ("--autoplay", "1")):
            code, err = run(data, *args)
            check(f"{os.path.basename(data)} {args[0]}: refused with 2 (got {code}: {err[-200:]})", code == 2)
            check(f"{os.path.basename(data)}: says the directory cannot be locked (got {err[-300:]!r})",
                  "cannot lock the data directory" in err and "not starting" in err)

    # A read-only data directory.
    ro = os.path.join(root, "read-only")
    seed(ro)
    mounted = False
    if os.geteuid() == 0:
        os.makedirs(ro + "-mnt")
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", ro + "-mnt"]).returncode == 0
        if mounted:
            subprocess.run(["cp", "-a", ro + "/.", ro + "-mnt/"], check=True)
            os.remove(os.path.join(ro + "-mnt", "lexavo.lock"))  # no lock file: the directory itself is locked
            mounted = subprocess.run(["mount", "-o", "remount,ro", ro + "-mnt"]).returncode == 0
        ro = ro + "-mnt"
    else:
        os.chmod(ro, 0o555)
    try:
        if not os.access(ro, os.W_OK) or mounted:
            before = sorted(os.listdir(ro))
            code, err = run(ro, "--autoplay", "1")
            check(f"a read-only directory is played, and the unsaved run ends with 1 (got {code}: {err[-300:]})",
                  code == 1)
            check(f"it says the directory is read-only (got {err[-300:]!r})", "is read-only" in err)
            first = subprocess.Popen([lexavo, "--data-dir", ro, "--headless", "--frames", "100000"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            time.sleep(1.0)
            code, err = run(ro, "--frames", "10")
            check(f"a second copy on the read-only directory is refused (got {code}: {err[-200:]})",
                  code == 2 and "in use by another copy" in err)
            first.kill()
            first.wait(timeout=60)
            check("nothing in the read-only directory changed", sorted(os.listdir(ro)) == before)
            dump = subprocess.run([lexavo, "--data-dir", ro, "--dump-prefs"], capture_output=True, text=True,
                                  timeout=60)
            check(f"--dump-prefs reads a read-only directory (got {dump.returncode})",
                  dump.returncode == 0 and '"Coins":150' in dump.stdout)
        else:
            print("no read-only file system here (not root, and permissions do not bind); read-only case skipped")
    finally:
        if mounted:
            subprocess.run(["umount", ro])
        elif os.path.isdir(ro):
            os.chmod(ro, 0o755)

print("lock checks passed" if not failures else f"{len(failures)} lock checks failed")
sys.exit(1 if failures else 0)
