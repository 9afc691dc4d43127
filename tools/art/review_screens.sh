#!/bin/sh
# Re-takes the game screen review shots in docs/screens with the desktop build's headless renderer (virtual clock,
# so every run gives the same frames). Usage: tools/art/review_screens.sh [BUILD_DIR] [OUT_DIR]
# The demo holds a drag (--hold-drag K: the K-th word of the first level) or the level complete pop-up
# (--hold-popup) or the level map after the level (--hold-map) so the frame shows that state; --safe-insets plays inside a notched phone's safe area.
set -e
cd "$(dirname "$0")/../.."
GAME="${1:-build}/hosts/desktop/lexavo"
OUT="${2:-docs/screens}"
DATA=$(mktemp -d)
mkdir -p "$OUT"
shot() { # name seconds size language extra-flags...
    name=$1; at=$2; size=$3; lang=$4; shift 4
    rm -rf "$DATA"/*
    "$GAME" --headless --data-dir "$DATA" --size "$size" --lang "$lang" --frames $(( ${at%.*} * 60 + 60 )) \
        --screenshot "$OUT/$name.png" --at "$at" "$@" >/dev/null 2>&1
    if command -v pngquant >/dev/null; then
        pngquant --quality 70-95 --force --strip --output "$OUT/$name.png" "$OUT/$name.png"
    fi
    echo "$OUT/$name.png"
}
shot game-drag-ENGLISH 4 1080x1920 ENGLISH --autoplay 1 --hold-drag 3
shot game-drag-HINDI 4 1080x1920 HINDI --autoplay 1 --hold-drag 2
shot game-drag-TAMIL 4 1080x1920 TAMIL --autoplay 1 --hold-drag 2
shot game-combo-TAMIL 2.0 1080x1920 TAMIL --autoplay 1 --hold-drag 4
shot level-complete-ENGLISH 6 1080x1920 ENGLISH --autoplay 1 --hold-popup
shot level-complete-HINDI 6 1080x1920 HINDI --autoplay 1 --hold-popup
shot game-drag-notched-TAMIL 4 1080x2400 TAMIL --autoplay 1 --hold-drag 2 --safe-insets 120,60
shot game-drag-tablet-HINDI 4 1536x2048 HINDI --autoplay 1 --hold-drag 2
shot main-menu-placeholder 4.5 1080x1920 ENGLISH
shot level-map-placeholder 8 1080x1920 ENGLISH --autoplay 1 --hold-map
for kind in DAILY_REWARD ACHIEVEMENT DAILY_MISSION BONUS_WORD SETTINGS RATE UNLOCK_POWER FREE_COINS REPORT_WORD EXIT; do
    name=$(echo "$kind" | tr 'A-Z_' 'a-z-')
    for lang in ENGLISH HINDI; do shot "popup-$name-$lang" 3 1080x1920 "$lang" --popup "POPUP_$kind"; done
done
# The daily puzzle on a fixed date, so the calendar and the day-complete pop-up come out the same every time.
for lang in ENGLISH HINDI; do
    shot "popup-daily-puzzle-$lang" 3 1080x1920 "$lang" --daily 2027-01-05 --popup POPUP_DAILY_PUZZLE
    shot "popup-daily-complete-$lang" 5 1080x1920 "$lang" --daily 2027-01-05 --popup POPUP_DAILY_COMPLETE
done
shot daily-level-TAMIL 14 1080x1920 TAMIL --daily 2027-01-05 --autoplay 1 --open daily --hold-drag 6
rm -rf "$DATA"
