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

# menu: the main menu; match: the match at kick-off, nobody flicking; play: the match with a flick
# at kick-off and the computer's reply (bench/match_flick.txt).
declare -A fig
for run in menu match play; do
  case $run in
    menu) out=$(bash "$here/window_bench.sh" "$build" Menu) ;;
    match) out=$(bash "$here/window_bench.sh" "$build" GameWorld) ;;
    play) out=$(bash "$here/window_bench.sh" "$build" GameWorld "$here/match_flick.txt") ;;
  esac
  fig[$run.first]=$(printf '%s\n' "$out" | sed -n 's/^first frame: \([^ ]*\) s.*/\1/p')
  fig[$run.median]=$(printf '%s\n' "$out" | sed -n 's/^median frame: \([^ ]*\) ms.*/\1/p')
  fig[$run.overdraw]=$(printf '%s\n' "$out" | sed -n 's/^overdraw: \([^ ]*\) fragments.*/\1/p')
  fig[$run.memory]=$(printf '%s\n' "$out" | sed -n 's/^peak memory: \([^ ]*\) MB.*/\1/p')
  fig[$run.game]=$(printf '%s\n' "$out" | sed -n 's/^game memory: \([^ ]*\) MB.*/\1/p')
done

row() { printf '%-44s %10s %10s %10s   %s\n' "$@"; }
row "figure" "menu" "match" "play" "budget"
row "headless 180 s match, ms (Box2D floor)" "" "$(printf '%.1f (%.1f)' "$match_ms" "$floor_ms")" "" ""
row "headless match vs Box2D floor" "" "$(printf '%.2fx' "$ratio")" "" "1.5x"
row "median frame, ms (1280x720, llvmpipe)" "${fig[menu.median]}" "${fig[match.median]}" "${fig[play.median]}" "6 ms"
row "overdraw, fragments shaded per pixel" "${fig[menu.overdraw]}" "${fig[match.overdraw]}" "${fig[play.overdraw]}" "1.5"
row "first frame shown, s" "${fig[menu.first]}" "${fig[match.first]}" "${fig[play.first]}" "0.15 s"
row "peak resident memory, MB" "${fig[menu.memory]}" "${fig[match.memory]}" "${fig[play.memory]}" "100 MB at the menu"
row "game memory (ours alone), MB" "${fig[menu.game]}" "${fig[match.game]}" "${fig[play.game]}" "12 MB menu, 16 MB play"
