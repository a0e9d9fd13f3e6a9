#!/usr/bin/env bash
# Builds the phone configuration (DISCUP_PHONE_BUILD: OpenGL ES 3 linked directly, no libepoxy,
# shipped files and the font read through SDL as from an app package, the store in SDL's per-app
# folder) on this desktop and plays it for a few seconds under Xvfb. Fails when any of that breaks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-phone}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S . -B "$build" -DDISCUP_PHONE_BUILD=ON ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

if ldd "$build/discup" | grep -q epoxy; then
  echo "phone check: the phone build still links libepoxy" >&2
  exit 1
fi
[ -f "$build/libmain.so" ] || { echo "phone check: no libmain.so for the app project" >&2; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# As on a phone: started from its package folder, the app's own data folder under a fresh home.
(cd "$build" && HOME="$home" XDG_DATA_HOME="$home/data" LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s '-screen 0 1280x720x24' ./discup --scene GameWorld --run-seconds 3 \
  --screenshot-at 2 "$home/shot.png" </dev/null 2>"$home/log.txt") || {
  echo "phone check: the run failed:" >&2
  cat "$home/log.txt" >&2
  exit 1
}
fail=0
grep -q "^\[info\] GL context: OpenGL ES 3" "$home/log.txt" || { echo "phone check: no OpenGL ES 3 context" >&2; fail=1; }
grep -q "^\[info\] Screenshot saved: " "$home/log.txt" || { echo "phone check: no picture" >&2; fail=1; }
# The house advert network serves nothing in a player's first matches: those two lines are expected.
if grep "^\[error\]" "$home/log.txt" | grep -v -x -e "\[error\] interstitial ad failed to load an ad with error : No fill." \
  -e "\[error\] Interstitial ad is not ready yet." | grep -q .; then
  echo "phone check: errors logged" >&2
  fail=1
fi
[ -f "$home/data/Discup/discup/prefs.sqlite3" ] || { echo "phone check: the store is not in the per-app folder" >&2; fail=1; }
if [ "$fail" -ne 0 ]; then
  cat "$home/log.txt" >&2
  exit 1
fi
echo "phone check: the phone configuration builds, draws on OpenGL ES 3 and keeps its store in the app's folder"
