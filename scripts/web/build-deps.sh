#!/bin/sh
# Builds the browser build's libraries (SDL2, SDL2_mixer, SDL2_image, FreeType, HarfBuzz, SQLite, ICU and its
# transliteration data, eSpeak NG and the voices of the game's languages) with emscripten from Debian's own source packages, into a prefix kept between runs outside
# the tree. The prefix is keyed by this recipe and the compiler: a changed recipe builds a new one.
# Prints the prefix on its last line. `LEXAVO_WEB_CACHE` replaces the cache folder, `LEXAVO_WEB_JOBS` the parallelism.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${LEXAVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lexavo-web}
JOBS=${LEXAVO_WEB_JOBS:-$(nproc)}
KEY=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-16)
PREFIX="$CACHE/deps-$KEY"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$CACHE"

# One build at a time per cache; a second caller waits and then finds the prefix ready.
exec 9>"$CACHE/lock"
flock 9
if [ -f "$PREFIX/done" ]; then echo "$PREFIX"; exit 0; fi
echo "building the web libraries into $PREFIX with $JOBS jobs" >&2
START=$(date +%s)
WORK="$CACHE/work-$KEY"
# What an interrupted build left behind is started over.
rm -rf "$CACHE"/work-* "$PREFIX"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/apt/parts" "$WORK/src" "$PREFIX/lib/pkgconfig" "$PREFIX/include"

# Debian's source packages through a private apt configuration: the system's sources, with deb-src added,
# and lists and caches of our own; the system's apt setup is left untouched.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb deb-src/' "$f" > "$WORK/apt/parts/$(basename "$f")"
done
cat > "$WORK/apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$WORK/apt/parts";
Dir::State::Lists "$WORK/apt/lists";
Dir::Cache "$WORK/apt/cache";
EOF
export APT_CONFIG="$WORK/apt/apt.conf"
apt-get -qq update >&2
(cd "$WORK/src" && apt-get -qq source libsdl2 libsdl2-mixer libsdl2-image freetype harfbuzz sqlite3 icu espeak-ng >&2)
unset APT_CONFIG
src() { find "$WORK/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() { # name source-dir options...
  name=$1; dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@" >&2
  cmake --build "$WORK/build-$name" -j"$JOBS" >&2
  cmake --install "$WORK/build-$name" >&2
}

build_sdl() {
  cmake_lib sdl2 "$(src libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
  cmake_lib mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF
  cmake_lib image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

build_fonts() {
  cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}

build_sqlite() {
  dir=$(src sqlite3)
  mkdir -p "$WORK/build-sqlite" && cd "$WORK/build-sqlite"
  "$dir/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c >&2
  emcc -O2 -c sqlite3.c -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -o sqlite3.o
  emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
}

build_icu() {
  dir=$(src icu)/source
  mkdir -p "$WORK/build-icu-native" "$WORK/build-icu" && cd "$WORK/build-icu-native"
  "$dir/configure" --disable-tests --disable-samples --disable-extras >/dev/null && make -j"$JOBS" >&2
  cd "$WORK/build-icu"
  emconfigure "$dir/configure" --host=wasm32-unknown-linux --with-cross-build="$WORK/build-icu-native" \
    --prefix="$PREFIX" --enable-static --disable-shared --disable-tools --disable-tests --disable-samples \
    --disable-extras --disable-icuio --disable-layoutex --with-data-packaging=archive >/dev/null
  emmake make -j"$JOBS" >&2 && emmake make install >&2
  # Only the transliteration and line-breaking rules are read: a small data file instead of the full 31 MB.
  full=$(ls "$dir"/data/in/icudt*l.dat)
  name=$(basename "$full")
  export LD_LIBRARY_PATH="$WORK/build-icu-native/lib"
  printf 'translit/root.res\nicuver.res\nbrkitr/root.res\nbrkitr/line.brk\n' > "$WORK/keep.txt"
  mkdir -p "$WORK/icu-items" "$PREFIX/share/icu-data"
  "$WORK/build-icu-native/bin/icupkg" -x "$WORK/keep.txt" -d "$WORK/icu-items" "$full"
  # The break rules' index names every kind of break and the dictionaries of Thai, Lao, Khmer, Burmese and CJK; only
  # the line rules are read, so their absence is not an error here.
  "$WORK/build-icu-native/bin/icupkg" --ignore-deps -tl new "$PREFIX/share/icu-data/$name" -a "$WORK/keep.txt" \
    -s "$WORK/icu-items"
}

# eSpeak NG without its autotools: the library's own source list, without threads, audio output or MBROLA (the
# game takes the samples through a callback). Its data is compiled by a native build of the same source, then cut
# into packs: the phoneme data every voice shares, and per voice its language file and dictionary. A pack is a
# series of records, each a relative path and a decimal size on a line of its own, then that many bytes.
ESPEAK_VOICES="en:gmw/en-US hi:inc/hi kn:dra/kn te:dra/te ta:dra/ta ml:dra/ml mr:inc/mr bn:inc/bn or:inc/or gu:inc/gu"
build_espeak() {
  dir=$(src espeak-ng)
  cd "$dir"
  printf '#define PACKAGE_VERSION "%s"\n#define HAVE_MKSTEMP 1\n#define HAVE_ENDIAN_H 1\n' \
    "$(sed -n 's/^AC_INIT(\[[^]]*\], \[\([^]]*\)\].*/\1/p' configure.ac)" > config.h
  sources="$(sed -n '/^src_libespeak_ng_la_SOURCES = /,/^$/p' Makefile.am | grep -o 'src/[^ ]*\.c') src/libespeak-ng/klatt.c"
  flags="-O2 -w -I. -Isrc/include -Isrc/include/compat -Isrc/ucd-tools/src/include -Isrc/libespeak-ng -DINCLUDE_KLATT
    -D_BSD_SOURCE -D_DEFAULT_SOURCE -D_POSIX_C_SOURCE=200112L -DLIBESPEAK_NG_EXPORT"
  # shellcheck disable=SC2086
  gcc $flags -DPATH_ESPEAK_DATA='"/nonexistent"' $sources src/espeak-ng.c -o espeak-ng-native -lm >&2
  ESPEAK_DATA_PATH="$dir" ./espeak-ng-native --compile-intonations >&2
  ESPEAK_DATA_PATH="$dir" ./espeak-ng-native --compile-phonemes >&2
  for voice in $ESPEAK_VOICES; do
    (cd dictsource && ESPEAK_DATA_PATH="$dir" ../espeak-ng-native --compile="${voice%%:*}" >&2)
  done
  mkdir -p "$WORK/build-espeak" "$PREFIX/include/espeak-ng" "$PREFIX/share/espeak-ng-packs"
  export flags WORK
  # shellcheck disable=SC2016
  printf '%s\n' $sources | xargs -P"$JOBS" -I{} sh -c \
    'emcc $flags -DPATH_ESPEAK_DATA=\"/espeak-ng-data\" -c "$1" -o "$WORK/build-espeak/$(echo "$1" | tr / _).o"' sh {} >&2
  emar rcs "$PREFIX/lib/libespeak-ng.a" "$WORK"/build-espeak/*.o
  cp src/include/espeak-ng/*.h "$PREFIX/include/espeak-ng/"
  cp COPYING "$PREFIX/share/espeak-ng-packs/COPYING"
  cd espeak-ng-data
  pack() { for f in "$@"; do printf '%s\n%s\n' "$f" "$(wc -c < "$f")"; cat "$f"; done; }
  pack phondata phonindex phontab intonations > "$PREFIX/share/espeak-ng-packs/shared.pack"
  for voice in $ESPEAK_VOICES; do
    pack "lang/${voice#*:}" "${voice%%:*}_dict" > "$PREFIX/share/espeak-ng-packs/${voice%%:*}.pack"
  done
}

# SDL's configure runs a few hundred compiler checks one by one: the other libraries build beside it.
( build_sdl > "$WORK/sdl.log" 2>&1 ) & SDL_PID=$!
( build_icu > "$WORK/icu.log" 2>&1 ) & ICU_PID=$!
( build_fonts && build_sqlite && build_espeak ) > "$WORK/fonts.log" 2>&1 || { tail -40 "$WORK/fonts.log" >&2; exit 1; }
wait $ICU_PID || { tail -40 "$WORK/icu.log" >&2; exit 1; }
wait $SDL_PID || { tail -40 "$WORK/sdl.log" >&2; exit 1; }

# rapidjson is headers only: Debian's own package serves as is.
cp -r /usr/include/rapidjson "$PREFIX/include/"
for lib in SDL2_mixer SDL2_image; do
  cat > "$PREFIX/lib/pkgconfig/$lib.pc" <<EOF
prefix=$PREFIX
Name: $lib
Description: $lib for emscripten
Version: 2
Requires: sdl2
Libs: -L\${prefix}/lib -l$lib
Cflags: -I\${prefix}/include/SDL2
EOF
done
cat > "$PREFIX/lib/pkgconfig/espeak-ng.pc" <<EOF
prefix=$PREFIX
Name: espeak-ng
Description: eSpeak NG for emscripten (synchronous output only)
Version: 1
Libs: -L\${prefix}/lib -lespeak-ng
Cflags: -I\${prefix}/include
EOF
cat > "$PREFIX/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$PREFIX
Name: sqlite3
Description: SQLite for emscripten
Version: 3
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
rm -rf "$WORK"
# Older prefixes belong to recipes no longer used.
find "$CACHE" -maxdepth 1 -name 'deps-*' ! -name "deps-$KEY" -exec rm -rf {} +
touch "$PREFIX/done"
echo "web libraries built in $(( $(date +%s) - START )) s" >&2
echo "$PREFIX"
