#!/usr/bin/python3
"""Turns the linked browser game into the folder a server hands out: every file whose content may change gets
its content's hash in its name (so it can be kept a year and is a new name when it changes), the assets go in
packages a page fetches as it needs them, and a gzip twin lies beside each file that compresses.

Packages ("packs/NAME.HASH.pack"): "core" (what every language shares: the pictures of the first country, the
interface, the sounds, the English strings that every language falls back on, ICU's data, the settings), one
"lang-NAME" per language (its levels, daily pool, meanings, places and strings, and its script's regular face),
one "bold-SCRIPT" per script (its bold face, which the language picker needs for every script), one
"places-COUNTRY" per further country (its place pictures) and "music". The page loads "core" and its
language's packs before the game starts and the rest after the first screen; another language comes when the
player picks it. A pack is a little-endian 32-bit length, that many bytes of JSON ([[path, size], ...]) and the
files' bytes in that order.

Other hashed files ride along with --extra DIR: each file below DIR is copied to "extra/PATH.HASH.EXT" and named
in the page's build description under "files" by its path below DIR (for files a page fetches itself, e.g. one
language's voice). The service worker caches every hashed file it sees fetched.

usage: package_web.py --out DIR --assets DIR --icu FILE --conf FILE --page DIR [--static DIR] [--extra DIR]
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import sys
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

# Language: (file name stems of its data files, script of its letters).
LANGUAGES = {
    "ENGLISH": (["English"], None),
    "HINDI": (["Hindi"], "Devanagari"),
    "KANNADA": (["Kannada", "Kan"], "Kannada"),
    "TELUGU": (["Telugu"], "Telugu"),
    "TAMIL": (["Tamil"], "Tamil"),
    "MALAYALAM": (["Malayalam", "Mal"], "Malayalam"),
    "MARATHI": (["Marathi"], "Devanagari"),
    "BANGLA": (["Bengali", "Bangla"], "Bengali"),
    "ODIA": (["Odia"], "Odia"),
    "GUJARATI": (["Gujarati", "Gj"], "Gujarati"),
}
# The country each language's journey starts in (its pictures come with the language); India's are in core.
FIRST_COUNTRY = {"ENGLISH": "America"}
# Folders of files that belong to one language, told apart by the stem before the first "_".
LANGUAGE_FOLDERS = ("Data", "Data/Daily", "Meanings", "LocalData", "RegionData")
# Strings every language falls back on stay in core.
SHARED = {"LocalData/En_LocalizedData.json"}
FONT_SCRIPTS = {"NotoSansDevanagari": "Devanagari", "NotoSansBengali": "Bengali", "NotoSansGujarati": "Gujarati",
                "NotoSansKannada": "Kannada", "NotoSansMalayalam": "Malayalam", "NotoSansTamil": "Tamil",
                "NotoSansTelugu": "Telugu", "Lohit-Odia": "Odia"}
BROTLI = shutil.which("brotli")  # Debian's brotli; without it only gzip twins are made
COMPRESSIBLE = (".js", ".wasm", ".pack", ".html", ".json", ".webmanifest", ".svg", ".txt", ".css")
HASHED = re.compile(r"\.[0-9a-f]{12}\.")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def script_face(script):
    return next(stem for stem, s in FONT_SCRIPTS.items() if s == script)


def hashed_name(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{digest(data)}.{ext}" if dot else f"{name}.{digest(data)}"


def pack_of(rel, countries):
    """The package a file of the asset tree belongs to."""
    folder, name = os.path.split(rel)
    if rel.startswith("Sound/bgm_"):
        return "music"
    top = rel.split("/")[0]
    if top in countries and "/" in rel:
        return "places-" + top
    if folder == "fonts":
        stem, _, weight = name.rpartition("-")
        if name.startswith("Lohit-Odia"):
            return "bold-Odia"  # one face for both weights
        if stem in FONT_SCRIPTS:
            script = FONT_SCRIPTS[stem]
            return ("bold-" if weight.startswith("Bold") else "regular-") + script
    if folder in LANGUAGE_FOLDERS and rel not in SHARED:
        prefix = name.split("_")[0]
        for language, (stems, _) in LANGUAGES.items():
            if prefix in stems:
                return "lang-" + language
    return "core"


def build_pack(entries):
    index = json.dumps([[path, len(data)] for path, data in entries], ensure_ascii=False).encode()
    return struct.pack("<I", len(index)) + index + b"".join(data for _, data in entries)


def twin(path, suffix, data, make):
    """Writes a compressed twin where it saves at least 5 %, else removes a stale one."""
    packed = make(data)
    if packed is not None and len(packed) < len(data) * 0.95:
        with open(path + suffix, "wb") as f:
            f.write(packed)
    elif os.path.exists(path + suffix):
        os.remove(path + suffix)


def brotli(data):
    if not BROTLI:
        return None
    return subprocess.run([BROTLI, "-q", "11", "-c", "-"], input=data, capture_output=True, check=True).stdout


def write(out, rel, data, jobs):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    unchanged = os.path.exists(path) and open(path, "rb").read() == data
    if not unchanged:
        with open(path, "wb") as f:
            f.write(data)
    compressible = rel.endswith(COMPRESSIBLE)
    # A hashed file's twins are as old as its name: made once.
    if unchanged and HASHED.search(rel):
        return
    jobs.append(lambda: twin(path, ".gz", data, lambda d: gzip.compress(d, 9, mtime=0) if compressible else None))
    jobs.append(lambda: twin(path, ".br", data, lambda d: brotli(d) if compressible else None))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def collect_packs(args):
    """Every file of the asset tree (and ICU's data and the settings) in its package, as (path, bytes)."""
    countries = set(json.load(open(os.path.join(args.assets, "Regions_Data.json")))["Countries"])
    packs = {}
    for base, dirs, names in os.walk(args.assets):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(base, name), args.assets).replace(os.sep, "/")
            packs.setdefault(pack_of(rel, countries), []).append(("assets/" + rel, read(os.path.join(base, name))))
    packs["core"].append(("icu/" + os.path.basename(args.icu), read(args.icu)))
    packs["core"].append(("lexavo.conf", read(args.conf)))
    return packs


class Folder:
    """The folder being made: hashed files written so far by their plain names, and the twins still to make."""

    def __init__(self, out):
        self.out, self.files, self.keep, self.jobs = out, {}, set(), []

    def emit(self, logical, data):
        rel = hashed_name(logical, data)
        write(self.out, rel, data, self.jobs)
        self.files[logical] = rel
        self.keep.add(rel)
        return rel

    def finish(self):
        with ThreadPoolExecutor(8) as pool:
            for done in [pool.submit(job) for job in self.jobs]:
                done.result()
        # Files of earlier builds and the single package of old are gone from the folder.
        for base, _, names in os.walk(self.out):
            for name in names:
                rel = os.path.relpath(os.path.join(base, name), self.out).replace(os.sep, "/")
                if HASHED.search(rel) and re.sub(r"\.(gz|br)$", "", rel) not in self.keep:
                    os.remove(os.path.join(base, name))
        if os.path.exists(os.path.join(self.out, "lexavo.data")):
            os.remove(os.path.join(self.out, "lexavo.data"))


def loading_faces(folder, args, page_script):
    """The loading screen's words in each language's own face, cut to the letters they use (a few KB each), so
    the page shows them before any package has come and on browsers without fonts of these scripts."""
    hb_subset = shutil.which("hb-subset")
    for language, (_, script) in LANGUAGES.items():
        texts = re.search(r"\['%s', '([^']*)', '([^']*)'\]" % language, page_script)
        face = f"{script_face(script)}-Regular.ttf" if script not in (None, "Odia") else (
            "Lohit-Odia.ttf" if script == "Odia" else "arial.ttf")
        if not (texts and hb_subset):
            continue
        with tempfile.TemporaryDirectory() as tmp:
            cut = os.path.join(tmp, "cut.ttf")
            subprocess.run([hb_subset, "--font-file=" + os.path.join(args.assets, "fonts", face),
                            "--text=" + texts.group(1) + texts.group(2) + "0123456789%",
                            "--output-file=" + cut], check=True)
            folder.emit(f"loading/{language}.ttf", read(cut))


def language_needs(packs):
    """The packages each language's first screen needs."""
    languages = {}
    for language, (_, script) in LANGUAGES.items():
        needs = ["lang-" + language]
        if script:
            needs += [p for p in (f"regular-{script}", f"bold-{script}") if p in packs]
        if language in FIRST_COUNTRY and "places-" + FIRST_COUNTRY[language] in packs:
            needs.append("places-" + FIRST_COUNTRY[language])
        languages[language] = needs
    return languages


def write_page(folder, args, build):
    """The page with the build's description and its scripts' hashed names."""
    page = open(os.path.join(args.page, "index.html"), encoding="utf-8").read()
    if '<script async src="lexavo.js"></script>' not in page:
        sys.exit('package_web.py: index.html no longer loads <script async src="lexavo.js"></script>')
    script = f'<script>window.lexavoBuild = {json.dumps(build, separators=(",", ":"))};</script>\n'
    page = page.replace('<script async src="lexavo.js"></script>',
                        script + f'<script src="{folder.files["page.js"]}"></script>\n'
                        f'<script async src="{folder.files["lexavo.js"]}"></script>')
    write(folder.out, "index.html", page.encode(), folder.jobs)


def write_worker(folder, args, build):
    """The service worker with what it keeps: the shell, the program, core and the later packages."""
    shell = ["index.html", "manifest.webmanifest"] + sorted(
        "icons/" + n for n in os.listdir(os.path.join(args.page, "icons")))
    packs = build["packs"]
    precache = [folder.files[n] for n in ("lexavo.js", "lexavo.wasm", "page.js")] + [packs["core"]["url"]] + [
        packs[p]["url"] for p in build["later"]]
    worker = open(os.path.join(args.page, "sw.js"), encoding="utf-8").read()
    worker = worker.replace("const BUILD = null;", "const BUILD = " + json.dumps(
        {"id": build["id"], "shell": shell, "precache": precache,
         "languages": {l: [packs[p]["url"] for p in needs] for l, needs in build["languages"].items()}}) + ";")
    write(folder.out, "sw.js", worker.encode(), folder.jobs)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--out", "--assets", "--icu", "--conf", "--page"):
        parser.add_argument(option, required=True)
    parser.add_argument("--static")
    parser.add_argument("--extra")
    args = parser.parse_args()
    folder = Folder(args.out)

    packs = collect_packs(args)
    for logical in ("lexavo.js", "lexavo.wasm"):
        folder.emit(logical, read(os.path.join(args.out, logical)))
    page_script = open(os.path.join(args.page, "page.js"), encoding="utf-8").read()
    folder.emit("page.js", page_script.encode())
    loading_faces(folder, args, page_script)
    described = {}
    for name, entries in sorted(packs.items()):
        data = build_pack(entries)
        described[name] = {"url": folder.emit(f"packs/{name}.pack", data), "size": len(data)}
    if args.extra:
        for base, _, names in os.walk(args.extra):
            for name in sorted(names):
                full = os.path.join(base, name)
                folder.emit("extra/" + os.path.relpath(full, args.extra).replace(os.sep, "/"), read(full))

    # After the first screen: the music, then the picker's bold faces; places come as their countries open.
    later = ["music"] + sorted(p for p in packs if p.startswith("bold-"))
    build_id = digest(json.dumps(folder.files, sort_keys=True).encode())
    build = {"id": build_id, "wasmSize": os.path.getsize(os.path.join(args.out, "lexavo.wasm")),
             "files": folder.files, "packs": described, "start": ["core"], "languages": language_needs(packs),
             "later": later, "countries": json.load(open(os.path.join(args.assets, "Regions_Data.json")))["Countries"]}

    # The page, its manifest, its worker and its icons keep their names: they are asked for again every time.
    write_page(folder, args, build)
    write_worker(folder, args, build)
    write(args.out, "manifest.webmanifest", read(os.path.join(args.page, "manifest.webmanifest")), folder.jobs)
    for name in os.listdir(os.path.join(args.page, "icons")):
        write(args.out, "icons/" + name, read(os.path.join(args.page, "icons", name)), folder.jobs)
    if args.static:
        shutil.copytree(args.static, args.out, dirs_exist_ok=True)
    folder.finish()
    total = sum(d["size"] for d in described.values())
    print(f"web build {build_id}: {len(described)} packages, {total / 1e6:.1f} MB of assets")


main()
