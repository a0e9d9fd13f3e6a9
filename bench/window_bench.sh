#!/usr/bin/env bash
# Whole-process figures of the window backend under Xvfb with Mesa's software renderer at
# 1280x720: time from start to the first frame shown (median of 5 starts), median frame time with
# vsync and the frame cap off (DISCUP_NO_VSYNC=1), fragments shaded per frame over the pixel count
# (the GL pipeline-statistics query, DISCUP_FRAME_STATS=1), and peak resident memory.
# Usage: bash bench/window_bench.sh [build-dir] [scene] [script]   (scene: GameWorld when built, else
# Sample; the script plays during the timed run, e.g. bench/match_flick.txt: a flick and the reply)
# Budgets: first frame within 0.15 s, median frame 6 ms, 1.5 fragments a pixel, 100 MB resident;
# game memory (ours alone) 12 MB at the menu, 16 MB in a match.
set -euo pipefail
build=${1:-build}
bin="$build/discup"
[ -x "$bin" ] || { echo "window_bench: $bin not built (run make)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "window_bench: xvfb-run missing (tools/install-deps.sh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "window_bench: /usr/bin/time missing (tools/install-deps.sh)" >&2; exit 1; }

scene=${2:-}
script=${3:-}
script_args=()
[ -z "$script" ] || script_args=(--script "$script")
if [ -z "$scene" ]; then
  if "$bin" --headless --scene GameWorld --run-seconds 0.05 --prefs /dev/null >/dev/null 2>&1; then scene=GameWorld; else scene=Sample; fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
xvfb() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

firsts=()
for i in 1 2 3 4 5; do
  xvfb "$bin" --scene "$scene" --run-seconds 0.5 --prefs "$work/p.sqlite3" 2>"$work/first.txt" || { cat "$work/first.txt" >&2; exit 1; }
  firsts+=("$(sed -n 's/.*First frame shown after \([0-9.]*\) s.*/\1/p' "$work/first.txt")")
done
first=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)

DISCUP_NO_VSYNC=1 DISCUP_FRAME_STATS=1 xvfb /usr/bin/time -v "$bin" --scene "$scene" --run-seconds 6 --prefs "$work/p.sqlite3" \
  "${script_args[@]}" 2>"$work/run.txt" \
  || { cat "$work/run.txt" >&2; exit 1; }
median=$(sed -n 's/.*median frame \([0-9.]*\) ms.*/\1/p' "$work/run.txt")
frames=$(sed -n 's/.*Frames: \([0-9]*\),.*/\1/p' "$work/run.txt")
overdraw=$(sed -n 's/.*Fragments shaded: median \([0-9.]*\) per pixel.*/\1/p' "$work/run.txt")
overdraw90=$(sed -n 's/.*Fragments shaded: .*90th percentile \([0-9.]*\).*/\1/p' "$work/run.txt")
[ -n "$overdraw" ] || overdraw="n/a"
game_mb=$(sed -n 's/.*Game memory: peak \([0-9.]*\) MB.*/\1/p' "$work/run.txt")
[ -n "$game_mb" ] || game_mb="n/a"
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/run.txt")
rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')

verdict() {
  [ "$1" = n/a ] && { echo "not measured"; return; }
  awk -v v="$1" -v b="$2" 'BEGIN { print (v + 0 <= b + 0) ? "ok" : "OVER BUDGET" }'
}
echo "scene $scene at 1280x720, Mesa llvmpipe under Xvfb${script:+, playing $script}"
echo "first frame: ${first} s (budget 0.15 s, $(verdict "$first" 0.15)); starts: ${firsts[*]}"
echo "median frame: ${median} ms over ${frames} frames, vsync off (budget 6 ms, $(verdict "$median" 6))"
echo "overdraw: ${overdraw} fragments per pixel (budget 1.5, $(verdict "$overdraw" 1.5)); 90th percentile ${overdraw90:-n/a}"
echo "peak memory: ${rss_mb} MB resident (budget 100 MB, $(verdict "$rss_mb" 100))"
# Ours alone: operator new's live bytes plus what the renderer hands the driver for textures,
# buffers and render buffers (the driver's own allocations are not counted).
game_budget=16
[ "$scene" != Menu ] || game_budget=12
echo "game memory: ${game_mb} MB at its peak (budget ${game_budget} MB, $(verdict "$game_mb" "$game_budget"))"
