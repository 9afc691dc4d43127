#!/bin/sh
# Idle cost and drag frame times of the game in a real window under Xvfb with Mesa's software GL (llvmpipe).
#
#   sh bench/window/run.sh [BUILD_DIR] [SECONDS]      (PLAY_ONLY=1: only the drag and the demo)
#
# Idle: each screen (and each pop-up) is opened in a 540x800 window, left alone until its opening animations are
# over (SETTLE seconds, default 8), then the game's CPU time over SECONDS (default 10) is read from /proc, as a
# share of one core; Xvfb's own share (it receives every presented frame) is printed beside it. The same again
# with reduced motion on. Drag: level 1 with the pointer circling pressed over the wheel through XTest, then the
# demo playing two levels (scene changes, pop-ups, words found); both print the game's own --frame-stats.
# Needs Xvfb and python3; not part of ctest. The load average is printed first, as other work skews the figures.
set -eu
BUILD=${1:-build}
SECONDS_IDLE=${2:-10}
SETTLE=${SETTLE:-8}
SETTLE_IDLE=$SETTLE
HERE=$(cd "$(dirname "$0")" && pwd)
GAME="$BUILD/hosts/desktop/lexavo"
[ -x "$GAME" ] || { echo "no $GAME; build first" >&2; exit 2; }
WORK=$(mktemp -d /tmp/lexavo-window-bench.XXXXXX)
DISPLAY_NO=${DISPLAY_NO:-$((90 + $$ % 100))}
Xvfb ":$DISPLAY_NO" -screen 0 540x800x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT INT TERM
export DISPLAY=":$DISPLAY_NO" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
sleep 1
TICKS=$(getconf CLK_TCK)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# idle NAME REDUCED ARGS...: one screen left alone; prints the game's and Xvfb's share of a core. With HOVER=1
# the pointer keeps moving over the window meanwhile (a player looking on: the screen's loops never rest).
idle() {
    name=$1 reduced=$2
    shift 2
    data="$WORK/data-$name-$reduced"
    mkdir -p "$data"
    if [ "$reduced" = 1 ]; then
        "$GAME" --headless --frames 1 --data-dir "$data" --lang ENGLISH >/dev/null 2>&1 || true
        sqlite3 "$data/preferences.sqlite" \
            "INSERT OR REPLACE INTO entries (key, type, value) VALUES ('ComfortReducedMotion', 0, '1')"
    fi
    "$GAME" --size 540x800 --data-dir "$data" --lang ENGLISH "$@" >"$WORK/out" 2>&1 &
    pid=$!
    # FRESH=1: the pointer moves until the screen is open, as after the click that opened it, so the 10 s start
    # with the screen's loops awake rather than already at rest.
    if [ "${FRESH:-0}" = 1 ]; then python3 "$HERE/xinput.py" hover 500 780 "$SETTLE"; else sleep "$SETTLE"; fi
    a=$(cpu $pid) x=$(cpu $XVFB)
    if [ "${HOVER:-0}" = 1 ]; then python3 "$HERE/xinput.py" hover 500 780 "$SECONDS_IDLE"; else sleep "$SECONDS_IDLE"; fi
    b=$(cpu $pid) y=$(cpu $XVFB)
    kill $pid; wait $pid || true
    awk -v n="$name" -v r="$reduced" -v g=$((b - a)) -v x=$((y - x)) -v t="$TICKS" -v s="$SECONDS_IDLE" \
        -v h="${HOVER:-0}${FRESH:-0}" 'BEGIN { printf "%s %-28s reduced-motion=%s  game %5.1f %%  xvfb %5.1f %%\n",
                                   h == "10" ? "hover" : h == "01" ? "fresh" : "idle", n, r, 100*g/t/s, 100*x/t/s }'
}

# PLAY_ONLY=1 skips the idle figures.
if [ "${PLAY_ONLY:-0}" != 1 ]; then
POPUPS="POPUP_SETTINGS POPUP_DAILY_REWARD POPUP_EXIT POPUP_FREE_COINS POPUP_DAILY_MISSION POPUP_BONUS_WORD
        POPUP_LEVEL_COMPLETE POPUP_WORLD_UNLOCK POPUP_ACHIEVEMENT POPUP_RATE POPUP_LEADERBOARD POPUP_MEANING_CARD"
for reduced in 0 1; do
    idle menu $reduced --open menu
    idle countries $reduced --open countries
    idle map $reduced --open map --country Japan
    idle game $reduced --level 1
    for kind in $POPUPS; do idle "$kind" $reduced --popup "$kind"; done
done

# Looked at but not touched: the loops run, each frame mends only what they move.
# Left alone right after opening: the loops run until they rest.
FRESH=1 SETTLE=4.5
for reduced in 0 1; do
    idle menu $reduced --open menu
    idle map $reduced --open map --country Japan
    idle game $reduced --level 1
    idle POPUP_WORLD_UNLOCK $reduced --popup POPUP_WORLD_UNLOCK
    idle POPUP_DAILY_REWARD $reduced --popup POPUP_DAILY_REWARD
done
FRESH=0 SETTLE=${SETTLE_IDLE:-8}
HOVER=1
idle menu 0 --open menu
idle map 0 --open map --country Japan
idle POPUP_WORLD_UNLOCK 0 --popup POPUP_WORLD_UNLOCK
HOVER=0
fi

# The wheel of level 5 sits around (276, 580) of the 540x800 window.
data="$WORK/data-drag"
"$GAME" --size 540x800 --data-dir "$data" --lang ENGLISH --level 5 --frame-stats >"$WORK/out" 2>&1 &
pid=$!
sleep "$SETTLE"
python3 "$HERE/xinput.py" drag "${WHEEL_X:-276}" "${WHEEL_Y:-580}" "${WHEEL_R:-85}" 10
kill $pid; wait $pid || true
echo "drag (level 5, pointer circling the wheel for 10 s):"
grep frame-stats "$WORK/out"

"$GAME" --size 540x800 --data-dir "$WORK/data-autoplay" --lang ENGLISH --autoplay 2 --frame-stats >"$WORK/out" 2>&1
echo "autoplay (2 levels through the menu, picker and map):"
grep frame-stats "$WORK/out"
