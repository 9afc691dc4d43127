#!/bin/sh
# Peak memory of a 50-level headless demo and its growth from level 10 to level 50.
# Usage: bench/game/demo_memory.sh path/to/lexavo [LANGUAGE]
set -e
lexavo=${1:?path to lexavo}
language=${2:-ENGLISH}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
LEXAVO_AUTOPLAY_RSS=1 /usr/bin/time -f "peak_rss_kb %M" "$lexavo" --headless --autoplay 50 --lang "$language" \
    --data-dir "$dir" > "$dir/out.txt" 2> "$dir/time.txt"
at10=$(grep -a "^autoplay $language level 10 " "$dir/out.txt" | sed 's/.*rss_kb //')
at50=$(grep -a "^autoplay $language level 50 " "$dir/out.txt" | sed 's/.*rss_kb //')
grep peak_rss_kb "$dir/time.txt"
echo "rss_kb_level10 $at10"
echo "rss_kb_level50 $at50"
echo "growth_kb $((at50 - at10))"
