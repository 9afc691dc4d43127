#!/bin/sh
# Captures review screenshots of the running game with the desktop build's headless renderer (virtual clock, so
# every run gives the same frames). Usage: tools/art/screenshots.sh [BUILD_DIR]   (default: build)
set -e
cd "$(dirname "$0")"
GAME="${1:-../../build}/hosts/desktop/lexavo"
OUT=out
DATA=$(mktemp -d)
shot() { # name seconds extra-flags...
    name=$1; at=$2; shift 2
    rm -rf "$DATA"/*
    "$GAME" --headless --data-dir "$DATA" --size 768x1136 --frames $((at * 60 + 30)) --screenshot "$OUT/$name.png" \
        --at "$at" --lang ENGLISH "$@" >/dev/null
    pngquant --quality 70-95 --force --strip --output "$OUT/$name.png" "$OUT/$name.png"
    echo "$OUT/$name.png"
}
shot screenshot_splash 1
shot screenshot_game 3 --level 1
shot screenshot_level_complete 10 --autoplay 3
shot screenshot_play 14 --autoplay 3
rm -rf "$DATA"
