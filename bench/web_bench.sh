#!/usr/bin/env bash
# The browser version against its budgets, beside the native build's figures:
# - the page's download (.wasm, .js, data and page, gzip -9): at most 4 MB;
# - the first frame in headless Chromium after navigation (5 loads): at most 2 s, beside the
#   native first frame (bench/window_bench.sh's way: 5 starts under Xvfb);
# - the median frame in a match at 1280x720, vsync and frame-rate limits off: within 1.5x the
#   native build's (Mesa's llvmpipe under Xvfb). Web and native runs take turns, and the ratio is
#   taken pair by pair, so that a change in the machine's load counts on both sides.
# Each figure: median (min, max). Usage: bash bench/web_bench.sh [web-build] [native-build] [pairs]
set -euo pipefail
web=${1:-build-web}
native=${2:-build}
pairs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
node_bench="$here/../tools/web/test/bench.mjs"
[ -f "$web/site/discup.wasm" ] || { echo "web_bench: $web/site not built (make web)" >&2; exit 1; }
[ -x "$native/discup" ] || { echo "web_bench: $native/discup not built (make build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
xvfb() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

# median (min, max) of the numbers on stdin
spread() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f (min %.2f, max %.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
over() { awk -v v="$1" -v b="$2" 'BEGIN { print (v + 0 <= b + 0) ? "ok" : "OVER BUDGET" }'; }

start=$(node "$node_bench" "$web/site" start)
printf '%s\n' "$start" | grep '^download '
mb=$(printf '%s\n' "$start" | sed -n 's/^download: \([0-9.]*\) MB.*/\1/p')
echo "download: $mb MB gzip (budget 4 MB, $(over "$mb" 4))"
web_first=$(printf '%s\n' "$start" | sed -n 's/^first frame: \([0-9.]*\) s/\1/p' | spread)
echo "web first frame after navigation: $web_first s (budget 2 s, $(over "${web_first%% *}" 2))"
for i in 1 2 3 4 5; do
  xvfb "$native/discup" --scene Menu --run-seconds 0.5 --prefs "$work/p.sqlite3" 2>"$work/first.txt"
  sed -n 's/.*First frame shown after \([0-9.]*\) s.*/\1/p' "$work/first.txt"
done | spread | sed 's/^/native first frame after start: /; s/$/ s/'
echo

: >"$work/web" && : >"$work/native" && : >"$work/ratio" && : >"$work/work"
renderer=
for i in $(seq "$pairs"); do
  out=$(node "$node_bench" "$web/site" frame)
  w=$(printf '%s\n' "$out" | sed -n 's/^median frame: \([0-9.]*\) ms/\1/p')
  printf '%s\n' "$out" | sed -n 's/^frame work: \([0-9.]*\) ms/\1/p' >>"$work/work"
  renderer=$(printf '%s\n' "$out" | sed -n 's/^renderer: //p')
  DISCUP_NO_VSYNC=1 xvfb "$native/discup" --scene GameWorld --seed 1 --run-seconds 5 --prefs "$work/p.sqlite3" \
    2>"$work/run.txt" || { cat "$work/run.txt" >&2; exit 1; }
  n=$(sed -n 's/.*median frame \([0-9.]*\) ms.*/\1/p' "$work/run.txt")
  echo "$w" >>"$work/web" && echo "$n" >>"$work/native"
  awk -v w="$w" -v n="$n" 'BEGIN { print w / n }' >>"$work/ratio"
done
echo "median frame in a match at 1280x720, $pairs runs each, taking turns:"
echo "  web:    $(spread <"$work/web") ms ($renderer)"
echo "          of which the game's own frame: $(spread <"$work/work") ms"
echo "  native: $(spread <"$work/native") ms (Mesa llvmpipe under Xvfb)"
ratio=$(spread <"$work/ratio")
echo "  web / native: ${ratio}x (budget 1.5x, $(over "${ratio%% *}" 1.5))"
