#!/bin/sh
# Re-takes the review shots of the promotion surfaces and the house ads in docs/screens/ from the example folder
# served on loopback. Usage: tools/art/promo_screens.sh [BUILD_DIR] [OUT_DIR]
set -eu
build=${1:-build}
out=${2:-docs/screens}
lexavo="$build/hosts/desktop/lexavo"
work=$(mktemp -d)
port=${PROMO_PORT:-18716}
python3 -m http.server "$port" --bind 127.0.0.1 --directory server/example-static >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
printf 'promotion_server = http://127.0.0.1:%s/\nnetwork = online\n' "$port" >"$work/promo.conf"
shot() { # DATA_DIR OUT_NAME SECONDS ARGS...
    data=$1 name=$2 at=$3
    shift 3
    "$lexavo" --headless --settings "$work/promo.conf" --data-dir "$data" --screenshot "$out/$name" --at "$at" "$@" \
        >/dev/null 2>&1
}
# The demo walks the menu (so the feeds arrive), plays, watches a video and meets an interstitial.
shot "$work/demo1" promo-level-complete-strip.png 16 --autoplay 1 --hold-popup
for pair in ad-rewarded-card.png:23 ad-interstitial-card.png:30.5 ad-banner-game.png:32.5; do
    rm -rf "$work/demo2"
    shot "$work/demo2" "${pair%%:*}" "${pair##*:}" --autoplay 2
done
# A returning player's menu: the daily reward already taken today, so nothing covers the strip.
python3 - "$work/demo2/preferences.sqlite" <<'PY'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1])
db.execute("update entries set value='false' where key='DailyRewardAvailable'")
db.execute("insert or replace into entries values('REWARD_START_TIME', 2, ?)", (time.ctime(),))
db.commit()
PY
shot "$work/demo2" promo-menu-strip.png 6
shot "$work/demo2" promo-popup.png 6 --popup POPUP_GAME_PROMOTION
shot "$work/demo2" promo-exit-card.png 6 --popup POPUP_EXIT
