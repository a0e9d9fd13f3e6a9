#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/ by running the built game under Xvfb with
# Mesa's software renderer, 4x multisampling forced on (a GPU's default look).
# Usage: bash tools/screenshots.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
bin="$build/discup"
[ -x "$bin" ] || { echo "screenshots: $bin is not built" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run missing (run tools/install-deps.sh)" >&2; exit 1; }
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot SCENE WINDOW AT FILE [SCRIPT-LINES]
shot() {
  local scene=$1 window=$2 at=$3 file=$4 script=${5:-}
  local args=(--scene "$scene" --window "$window" --seed 7 --prefs "$work/prefs.sqlite3"
              --run-seconds "$(awk -v t="$at" 'BEGIN { print t + 0.3 }')" --screenshot-at "$at" "$out/$file")
  if [ -n "$script" ]; then printf '%b' "$script" >"$work/script.txt"; args+=(--script "$work/script.txt"); fi
  rm -f "$work/prefs.sqlite3"
  LIBGL_ALWAYS_SOFTWARE=1 DISCUP_MSAA=4 xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "${args[@]}" 2>"$work/log.txt" \
    || { cat "$work/log.txt" >&2; exit 1; }
  echo "wrote $out/$file"
}

shot Menu 1280x720 1.5 menu.png
shot GameWorld 1280x720 1.5 match.png
shot GameLeagueMexico 1280x720 3.9 aiming.png '3.0 drag PlayerUnit-3 -8 -3 0.6\n'
shot GameLeagueegypt 960x720 3.75 flick.png '3.0 flick PlayerUnit-5 -3 -1.3 0.2\n'
