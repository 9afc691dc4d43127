#!/bin/sh
# Rebuilds the ten level word lists (and the place and string files) from Debian's dictionaries, the OCR
# word lists of Odia and Tamil and the reviewed lists under tools/content.
# Needs the packages that tools/levelgen/setup.sh installs and a built levelgen (pass its path).
# Output is deterministic: the same inputs and seed give the same files.
set -e
GEN=${1:?usage: rebuild.sh path/to/levelgen}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CONTENT=$ROOT/tools/content
OUT=$ROOT/assets/Data
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
SEED=20240607
# Indic journeys: dictionary words of three letters or more may be answers; two-letter ones only when reviewed.
INDIC_STAGES=20x3:2-3,40x4:2-4,50x5:2-5,45x6:3-7,35x7:3-8
# Odia follows the same curve with at least three answers a level (its running-text list is large enough).
ODIA_STAGES=20x3:3-3,40x4:3-4,50x5:3-5,45x6:3-7,35x7:3-8
# The daily puzzles: a pool of levels of five to seven letters with five answers or more; the game takes one a day
# in turn, so no puzzle returns within as many days as the pool holds: at least a year, except where the checked
# lists do not hold that many such letter sets (Tamil's dictionary is small, Odia's answers come from running text).
# A pool only grows: its shipped levels keep their places (every date keeps its puzzle) and raising the counts
# below appends new ones; delete a pool file to build it afresh. A journey keeps its shipped levels as well.
# A shipped word the rules or the dictionary now refuse leaves its level, and a level it leaves too poor is
# replaced in place.
DAILY_STAGES=300x5:5-8,300x6:5-8,300x7:5-8
pool_min() { case $1 in ta) echo 340 ;; or) echo 240 ;; *) echo 365 ;; esac; }
# Set to "daily" to write the daily pools instead of the journeys.
MODE=journey

name_of() {
  case $1 in
    hi) echo Hindi ;; kn) echo Kannada ;; te) echo Telugu ;; ta) echo Tamil ;; ml) echo Malayalam ;;
    mr) echo Marathi ;; bn) echo Bengali ;; or) echo Odia ;; gu) echo Gujarati ;;
  esac
}

# A dictionary word counts only when the spell checker accepts it whole: its affix expansion can make stems that
# aspell itself refuses (tools/levelgen/verdict.py).
dump() {
  for code in hi kn te ta ml mr bn or gu; do
    aspell -d "$code" dump master | aspell -l "$code" expand | python3 "$ROOT/tools/levelgen/verdict.py" filter "$code" > "$TMP/$code.txt"
  done
  ocr ori or
  ocr tam ta
}

# The word graph inside an OCR model, as a plain list: $1 the model's name, $2 our language code.
ocr() {
  model=$(find /usr/share/tesseract-ocr -name "$1.traineddata" | sort | head -n 1)
  [ -n "$model" ] || { echo "no $1.traineddata: run tools/levelgen/setup.sh" >&2; exit 1; }
  combine_tessdata -u "$model" "$TMP/$1." > /dev/null 2>&1
  dawg2wordlist "$TMP/$1.lstm-unicharset" "$TMP/$1.lstm-word-dawg" "$TMP/$2.text.txt" > /dev/null 2>&1
}

# A dictionary word of three letters or more is an answer when two other languages' dictionaries share
# it (read across scripts) or when it is long; shorter ones only come from the reviewed list.
# Tamil and Odia spell too differently (or have too small a dictionary) to share, so they take their own.
# Extra options (running-text lists and their rules) follow the stage list.
indic() {
  code=$1; cognates=$2; stages=${3:-$INDIC_STAGES}
  shift 2
  if [ $# -gt 0 ]; then shift; fi
  out=$OUT/$(name_of "$code")_Data.json
  if [ $MODE = daily ]; then
    set -- "$@" --pool "$(pool_min "$code")"
    stages=$DAILY_STAGES out=$OUT/Daily/$(name_of "$code")_Daily.json
  fi
  others=""
  for o in hi kn te ta ml mr bn or gu; do [ "$o" != "$code" ] && others="$others --cognate $TMP/$o.txt"; done
  # shellcheck disable=SC2086
  "$GEN" words --lang "$code" --dict "$TMP/$code.txt" --hand "$CONTENT/common/$code.txt" \
    --block "$CONTENT/blocklist/$code.txt" --dictionary-answers 3 $others --min-cognates "$cognates" \
    --stages "$stages" --seed $SEED "$@" --out "$out"
}

english() {
  S=/usr/share/dict/scowl
  dicts=""
  for n in 10 20 35 40 50 55 60; do
    for v in english american british; do dicts="$dicts --dict $S/$v-words.$n"; done
  done
  tiers=""
  for n in 10 20 35; do
    cat "$S/english-words.$n" "$S/american-words.$n" > "$TMP/en.$n"
    tiers="$tiers --answers $TMP/en.$n"
  done
  stages=20x3:2-3,30x4:2-4,45x5:3-5,50x6:3-7,45x7:4-8 out=$OUT/English_Data.json extra=""
  if [ $MODE = daily ]; then
    stages=$DAILY_STAGES extra="--pool $(pool_min en)" out=$OUT/Daily/English_Daily.json
  fi
  # shellcheck disable=SC2086
  "$GEN" words --lang en $dicts $tiers --hand "$CONTENT/common/en.txt" --block "$CONTENT/blocklist/en.txt" \
    --min-answer-letters 3 --stages $stages --seed $SEED $extra --out "$out"
}

# All ten languages' word lists, in pairs.
languages() {
  english & indic hi 2 & wait
  indic kn 2 & indic te 2 & wait
  # Tamil: the OCR list only widens the bonus words and confirms answers; no answer is two words written together.
  indic ta 0 "$INDIC_STAGES" --text "$TMP/ta.text.txt" --compound-halves 3 & indic ml 2 & wait
  indic mr 2 & indic bn 2 & wait
  # Odia: a word only the OCR list knows may be an answer when it is no inflected form and two longer
  # OCR words start with it, another language shares it, or it has six letters or more.
  indic or 0 "$ODIA_STAGES" --text "$TMP/or.text.txt" --text-answers 2 --inflections "$CONTENT/inflections/or.txt" &
  indic gu 2 & wait
}

dump
languages
mkdir -p "$OUT/Daily"
MODE=daily
languages

# The spell checker's verdict on every answer, recorded so that levelcheck holds the answers to the dictionary
# without aspell.
mkdir -p "$CONTENT/verdicts"
for code in hi kn te ta ml mr bn or gu; do
  texts=""
  [ -f "$TMP/$code.text.txt" ] && texts="$TMP/$code.text.txt"
  # shellcheck disable=SC2086
  python3 "$ROOT/tools/levelgen/verdict.py" record "$code" "$ROOT/assets" "$CONTENT/verdicts/$code.txt" $texts
done

# The place map, its translations and the localized strings come from the team's tables.
"$GEN" places "$CONTENT/places.txt" "$ROOT/assets"
"$GEN" strings "$CONTENT/strings.txt" "$CONTENT/places.txt" "$ROOT/assets"

# The meaning indexes follow the word lists they explain.
python3 "$ROOT/tools/meanings/build_meanings.py" /usr/share/wordnet "$ROOT/assets"
python3 "$ROOT/tools/meanings/build_glosses.py" "$ROOT/assets" "$ROOT/tools/content/glosses" /usr/share/dictd /usr/share/wordnet
