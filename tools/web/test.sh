#!/usr/bin/env bash
# make web-test: the page of BUILD/site played in headless Chromium (tools/web/test/web.test.mjs).
# puppeteer-core comes from the npm registry into a cache outside the clone, keyed by the lock
# file; it drives Debian's chromium and downloads no browser.
#   tools/web/test.sh BUILD [TEST_FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
file=${2:-tools/web/test/web.test.mjs}
bash tools/install-deps.sh web-test
here=tools/web/test
cache=${DISCUP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/discup-web}
modules="$cache/npm-$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)"
if [ ! -f "$modules/done" ]; then
    rm -rf "$modules" && mkdir -p "$modules"
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    touch "$modules/done"
fi
# Node finds the modules beside the test files.
ln -sfn "$modules/node_modules" "$here/node_modules"
DISCUP_SITE="$PWD/$build/site" node --test "$file"
