#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, FreeType, HarfBuzz, SDL2_ttf, FriBidi, Box2D,
# SQLite) from Debian's source packages with Debian's emscripten, into a cache outside the clone.
# The cache folder is keyed by the source versions, the emscripten version and this script, so a
# new source version builds afresh and an unchanged one is reused. Prints the prefix's path.
#   tools/web/build-libs.sh [JOBS]
# DISCUP_WEB_CACHE picks the cache (default ${XDG_CACHE_HOME:-~/.cache}/discup-web).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${1:-$(nproc)}
cache=${DISCUP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/discup-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

packages=(libsdl2 freetype harfbuzz libsdl2-ttf fribidi box2d sqlite3)
"$here/apt-source.sh" "$cache/apt" update >&2
key="emcc $(emcc -dumpversion) $(sha256sum "$0" | cut -c1-16)"
declare -A version
for p in "${packages[@]}"; do
    version[$p]=$("$here/apt-source.sh" "$cache/apt" version "$p")
    [ -n "${version[$p]}" ] || { echo "web: no Debian source package $p in the lists" >&2; exit 1; }
    key+=" $p=${version[$p]}"
done
prefix="$cache/libs-$(echo "$key" | sha256sum | cut -c1-16)"
if [ -f "$prefix/done" ]; then
    echo "$prefix"
    exit 0
fi

# A build cut short goes on from the last library it finished.
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix.src"
echo "$key" >"$prefix/versions"
src="$prefix.src"
log="$prefix.log"
step() {  # the library's name, then the function that builds it
    [ -f "$prefix/built-$1" ] && return
    echo "web: building $1 ${version[$1]}" >&2
    [ -d "$src/$1" ] || "$here/apt-source.sh" "$cache/apt" fetch "$1" "$src/$1" >&2
    "$2"
    touch "$prefix/built-$1"
}
run() { "$@" >>"$log" 2>&1 || { tail -40 "$log" >&2; echo "web: failed: $* (whole log: $log)" >&2; exit 1; }; }
cmake_lib() {  # folder, then options
    local dir=$1
    shift
    run emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    run cmake --build "$dir/build-web" -j "$jobs"
    run cmake --install "$dir/build-web"
}

# The header-only libraries come from the machine's own packages.
ln -sfn /usr/include/glm "$prefix/include/glm"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"

export CFLAGS="-Os" CXXFLAGS="-Os"

build_libsdl2() {
    cmake_lib "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
step libsdl2 build_libsdl2

build_freetype() {
    cmake_lib "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON
}
step freetype build_freetype

build_harfbuzz() {
    cmake_lib "$src/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF \
        -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
    # Its CMake package names a threads target and a wrong include folder; the game links the file.
    rm -rf "$prefix/lib/cmake/harfbuzz"
}
step harfbuzz build_harfbuzz

build_libsdl2_ttf() {
    cmake_lib "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
}
step libsdl2-ttf build_libsdl2_ttf

build_fribidi() {
    # The Unicode tables ship generated; only the library is built.
    (cd "$src/fribidi" && run emconfigure ./configure --host=wasm32-unknown-none --prefix="$prefix" \
        --disable-shared --enable-static)
    run emmake make -C "$src/fribidi/lib" -j "$jobs" install
    run emmake make -C "$src/fribidi" install-pkgconfigDATA
}
step fribidi build_fribidi

build_box2d() {
    cmake_lib "$src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
step box2d build_box2d

build_sqlite3() {
    # The one-file form of SQLite is made from its sources by the native tools (tclsh), then compiled.
    (cd "$src/sqlite3" && run env -u CFLAGS -u CXXFLAGS ./configure --disable-tcl && run make sqlite3.c)
    run emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$src/sqlite3/sqlite3.c" -o "$src/sqlite3/sqlite3.o"
    run emar rcs "$prefix/lib/libsqlite3.a" "$src/sqlite3/sqlite3.o"
    cp "$src/sqlite3/sqlite3.h" "$src/sqlite3/sqlite3ext.h" "$prefix/include/"
}
step sqlite3 build_sqlite3

rm -rf "$src"
touch "$prefix/done"
echo "$prefix"
