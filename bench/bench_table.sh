#!/usr/bin/env bash
# The performance figures in one table: a whole headless 180 s match against the time Box2D itself
# spent stepping its world (bench/MatchBench.cpp), and the window figures of the main menu and the
# match at 1280x720 under Xvfb with Mesa's software renderer (bench/window_bench.sh).
# Usage: bash bench/bench_table.sh [build-dir]
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
bench="$build/bench/discup_bench"
[ -x "$bench" ] || { echo "bench_table: $bench not built (run make)" >&2; exit 1; }

# Google Benchmark's CSV: a header row naming the columns, then one row a benchmark.
csv=$("$bench" --benchmark_filter='BM_WholeTwoPlayerMatch' --benchmark_format=csv 2>/dev/null)
field() {
  printf '%s\n' "$csv" | awk -F, -v want="$1" '
    NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i } next }
    /BM_WholeTwoPlayerMatch/ { print $col[want]; exit }'
}
match_ms=$(field real_time)
floor_ms=$(field box2d_ms)
ratio=$(field vs_floor)

declare -A fig
for scene in Menu GameWorld; do
  out=$(bash "$here/window_bench.sh" "$build" "$scene")
  fig[$scene.first]=$(printf '%s\n' "$out" | sed -n 's/^first frame: \([^ ]*\) s.*/\1/p')
  fig[$scene.median]=$(printf '%s\n' "$out" | sed -n 's/^median frame: \([^ ]*\) ms.*/\1/p')
  fig[$scene.overdraw]=$(printf '%s\n' "$out" | sed -n 's/^overdraw: \([^ ]*\) fragments.*/\1/p')
  fig[$scene.memory]=$(printf '%s\n' "$out" | sed -n 's/^peak memory: \([^ ]*\) MB.*/\1/p')
done

row() { printf '%-44s %12s %12s   %s\n' "$@"; }
row "figure" "menu" "match" "budget"
row "headless 180 s match, ms (Box2D floor)" "" "$(printf '%.1f (%.1f)' "$match_ms" "$floor_ms")" ""
row "headless match vs Box2D floor" "" "$(printf '%.2fx' "$ratio")" "1.5x"
row "median frame, ms (1280x720, llvmpipe)" "${fig[Menu.median]}" "${fig[GameWorld.median]}" "6 ms"
row "overdraw, fragments shaded per pixel" "${fig[Menu.overdraw]}" "${fig[GameWorld.overdraw]}" "1.5"
row "first frame shown, s" "${fig[Menu.first]}" "${fig[GameWorld.first]}" "0.15 s"
row "peak resident memory, MB" "${fig[Menu.memory]}" "${fig[GameWorld.memory]}" "100 MB at the menu"
