#!/usr/bin/env bash
# make web: the libraries (cached), then the game and its page into BUILD/site.
#   tools/web/build.sh BUILD JOBS
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
jobs=${2:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
prefix=$(bash tools/web/build-libs.sh "$jobs")
gen=$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
flags=(-DDISCUP_WEB_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release)
[ -n "${CI:-}" ] && flags+=(-DDISCUP_WERROR=ON)
emcmake cmake -S . -B "$build" -G "$gen" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target discup
echo "web: the page is in $build/site (serve it as static files; docs/WEB.md)"
