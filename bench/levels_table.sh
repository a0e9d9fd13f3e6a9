#!/usr/bin/env bash
# The computer's levels measured against stand-ins for a person and against each other: each cell
# is `discup --simulate N --levels A:B` (A on side 1 in half the matches), A's results.
# Usage: bash bench/levels_table.sh [build-dir] [matches per cell] [jobs]
set -euo pipefail
build=${1:-build}
matches=${2:-200}
jobs=${3:-$(nproc)}
game="$build/discup"
[ -x "$game" ] || { echo "levels_table: $game not built (run make)" >&2; exit 1; }

cells=(
  idle:easy idle:normal idle:hard
  naive:easy naive:normal naive:hard
  careful:easy careful:normal careful:hard
  easy:easy normal:easy hard:easy
  normal:normal hard:normal hard:hard
)
printf '%-16s %-15s %-13s %-22s %s\n' "A vs B" "A wins/dr/loss" "goals A-B" "own goals (A's, B's)" "CPU ms a match"
for cell in "${cells[@]}"; do
  out=$("$game" --simulate "$matches" --levels "$cell" --seed 1 --jobs "$jobs")
  # The "all" row: matches wins draws losses goals-for goals-against own-goals own-goals-for.
  read -r _ _ w d l gf ga own ownFor < <(printf '%s\n' "$out" | awk '$1 == "all"')
  cpu=$(printf '%s\n' "$out" | sed -n 's/^CPU ms per match: //p')
  printf '%-16s %-15s %-13s %-22s %s\n' "${cell/:/ vs }" "$w/$d/$l" "$gf-$ga" "$own, $ownFor" "$cpu"
done
