#!/usr/bin/env bash
# Prints which top-level folder includes which (project headers only; tests, benchmarks and fuzz
# targets left out) and checks every include against the table of allowed includes in
# docs/ARCHITECTURE.md ("may include", the backquoted folders of a row's last column). Exits 1 when
# an include leaves the table, when a folder has no row, or when two folders include each other.
#   tools/include-graph.sh          the graph, one "from -> to, to, ..." line per folder
#   tools/include-graph.sh -v       also each include behind a two-way pair
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=${1:-}

folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' ! -name tests \
          ! -name bench ! -name fuzz ! -name docs ! -name tools ! -name cmake ! -name resources -printf '%f\n' | sort)

# "folder allowed allowed ..." for every row of the table: the first cell's folder, then each
# `folder/` of the last cell.
allowed=$(awk -F'|' '
    /^\| folder \| holds \| may include \|/ { on = 1; next }
    on && !/^\|/ { exit }
    on && /^\|---/ { next }
    on {
        if (match($2, /`[A-Za-z_]+\//) == 0) next
        row = substr($2, RSTART + 1, RLENGTH - 2)
        last = $(NF - 1)
        while (match(last, /`[A-Za-z_]+\/`/)) {
            row = row " " substr(last, RSTART + 1, RLENGTH - 3)
            last = substr(last, RSTART + RLENGTH)
        }
        print row
    }' docs/ARCHITECTURE.md)
if [ -z "$allowed" ]; then
    echo "docs/ARCHITECTURE.md has no table of allowed includes"
    exit 1
fi

# "from to file" for every #include "folder/..." that leaves its own folder.
edges=$(for f in $folders; do
    grep -rHo --include='*.h' --include='*.cpp' -E '^#include "[A-Za-z_]+/' "$f" 2>/dev/null |
        sed -E 's|^([^/]+)/([^:]*):#include "([^/]+)/|\1 \3 \1/\2|' |
        awk '$1 != $2'
done | sort -u)

for f in $folders; do
    to=$(awk -v f="$f" '$1 == f { print $2 }' <<<"$edges" | sort -u | paste -sd' ' - | sed 's/ /, /g')
    printf '%-12s -> %s\n' "$f" "${to:-(nothing)}"
done

failed=0
for f in $folders; do
    if ! awk -v f="$f" '$1 == f { found = 1 } END { exit !found }' <<<"$allowed"; then
        echo "NO ROW: $f/ is not in the table of docs/ARCHITECTURE.md"
        failed=1
    fi
done
outside=$(awk 'NR == FNR { for (i = 2; i <= NF; ++i) ok[$1 " " $i] = 1; next }
               NF && !(($1 " " $2) in ok) { print "NOT ALLOWED: " $1 " -> " $2 " (" $3 ")" }' \
          <(printf '%s\n' "$allowed") <(printf '%s\n' "$edges"))
if [ -n "$outside" ]; then
    echo "$outside"
    failed=1
fi

pairs=$(awk '{ print $1, $2 }' <<<"$edges" | sort -u |
        awk '{ seen[$1" "$2] = 1 } END { for (k in seen) { split(k, p, " ");
              if (p[1] < p[2] && (p[2]" "p[1]) in seen) print p[1], p[2] } }' | sort)
if [ -n "$pairs" ]; then
    while read -r a b; do
        echo "BOTH WAYS: $a <-> $b"
        if [ "$verbose" = -v ]; then
            awk -v a="$a" -v b="$b" '($1 == a && $2 == b) || ($1 == b && $2 == a) { print "    " $3 " -> " $2 }' <<<"$edges"
        fi
    done <<<"$pairs"
    failed=1
fi
[ "$failed" = 0 ] && echo "every include is in the table; no two folders include each other"
exit "$failed"
