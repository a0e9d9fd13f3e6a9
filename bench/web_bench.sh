#!/usr/bin/env bash
# The browser version against its budgets, beside the native build's figures: the page's download
# (.wasm, .js, data and page, gzip-compressed) at most 4 MB; the first frame in headless Chromium
# at most 2 s after navigation; the median frame in a match at 1280x720 (vsync and the frame rate
# limit off) within 1.5x the native build's (bench/window_bench.sh, Mesa's llvmpipe under Xvfb).
# Usage: bash bench/web_bench.sh [web-build-dir] [native-build-dir]   (make web-bench)
set -euo pipefail
web=${1:-build-web}
native=${2:-build}
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$web/site/discup.wasm" ] || { echo "web_bench: $web/site not built (make web)" >&2; exit 1; }
out=$(node "$here/../tools/web/test/bench.mjs" "$web/site")
printf '%s\n' "$out"
web_ms=$(printf '%s\n' "$out" | sed -n 's/^median frame: \([^ ]*\) .*/\1/p')
native_out=$(bash "$here/window_bench.sh" "$native" GameWorld)
native_ms=$(printf '%s\n' "$native_out" | sed -n 's/^median frame: \([^ ]*\) ms.*/\1/p')
native_first=$(printf '%s\n' "$native_out" | sed -n 's/^first frame: \(.*\)/\1/p')
echo "native median frame: $native_ms ms in a match at 1280x720 (Mesa llvmpipe, Xvfb)"
echo "native first frame: $native_first"
awk -v w="$web_ms" -v n="$native_ms" 'BEGIN { printf "web / native median frame: %.2fx (budget 1.5x)\n", w / n }'
