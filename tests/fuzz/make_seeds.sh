#!/bin/sh
# Builds the seed corpora of the harnesses from small slices of the shipped assets: make_seeds.sh <out-dir>
set -eu
assets=$(cd "$(dirname "$0")/../../assets" && pwd)
out=${1:?usage: make_seeds.sh <out-dir>}
for name in word_list place_map strings meaning_index goal_file desktop_settings image text_layout preferences; do
  mkdir -p "$out/$name"
done
slice() { head -c "$2" "$1"; }
# Word lists: one byte picks the entry, then the first lines of a list, closed again.
for lang in English Hindi Tamil; do
  { printf '\001'; head -n 6 "$assets/Data/${lang}_Data.json" | sed '$ s/,$//'; echo ']'; } >"$out/word_list/$lang"
done
slice "$assets/Data/Bengali_Data.json" 700 >"$out/word_list/truncated"
slice "$assets/Regions_Data.json" 4000 >"$out/place_map/truncated"
cp "$assets/RegionData/Hindi_Reg_Data.json" "$out/place_map/hindi" 2>/dev/null || true
for table in En Hindi Tamil; do
  head -n 12 "$assets/LocalData/${table}_LocalizedData.json" | sed '$ s/,$//' >"$out/strings/$table"
  echo '}' >>"$out/strings/$table"
done
# Meaning indexes: runs of lines of both shipped ones, the start of one cut inside a line.
grep -m 40 '^ca' "$assets/Meanings/English_Meanings.txt" >"$out/meaning_index/english"
head -n 30 "$assets/Meanings/Hindi_Meanings.txt" >"$out/meaning_index/hindi"
slice "$assets/Meanings/English_Meanings.txt" 3000 >"$out/meaning_index/truncated"
head -n 4 "$assets/AchievementsData.json" | sed '$ s/,$//' >"$out/goal_file/achievements"
echo ']}' >>"$out/goal_file/achievements"
slice "$assets/DailyEventsData.json" 1500 >"$out/goal_file/missions"
cp "$assets/../hosts/desktop/lexavo.conf" "$out/desktop_settings/shipped"
# Pictures: the smallest shipped PNGs whole, and the start of a JPEG.
for png in $(ls -S "$assets"/*.png | tail -n 6); do cp "$png" "$out/image/"; done
slice "$assets/Splash-bg.jpg" 3000 >"$out/image/splash-start.jpg"
# Text: the first two bytes pick box and alignment, then strings of several scripts.
for table in En Hindi Tamil Bengali Malayalam; do
  { printf '\050\021'; sed -n 3,6p "$assets/LocalData/${table}_LocalizedData.json"; } >"$out/text_layout/$table"
done
# Preferences: a small store of the shape the engine writes.
python3 - "$out/preferences/store" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)")
db.executemany("INSERT INTO entries VALUES (?, ?, ?)", [("coins", 1, "120"), ("sound", 0, "true"), ("lang", 2, "ENGLISH")])
db.commit()
PY
