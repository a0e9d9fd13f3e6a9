#!/usr/bin/env bash
# Prints which top-level folder includes which (project headers only; tests, benchmarks and fuzz targets left
# out) and flags every pair of folders that include each other. Exits 1 when there is such a pair.
#   tools/include-graph.sh          the graph, one "from -> to, to, ..." line per folder
#   tools/include-graph.sh -v       also each include behind a two-way pair
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=${1:-}

folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' ! -name tests \
          ! -name bench ! -name fuzz ! -name docs ! -name tools ! -name cmake ! -name resources -printf '%f\n' | sort)

# "from to file" for every #include "folder/..." that leaves its own folder.
edges=$(for f in $folders; do
    grep -rHo --include='*.h' --include='*.cpp' -E '^#include "[A-Za-z_]+/' "$f" 2>/dev/null |
        sed -E 's|^([^/]+)/([^:]*):#include "([^/]+)/|\1 \3 \1/\2|' |
        awk '$1 != $2'
done | sort -u)

for f in $folders; do
    to=$(awk -v f="$f" '$1 == f { print $2 }' <<<"$edges" | sort -u | paste -sd' ' - | sed 's/ /, /g')
    printf '%-10s -> %s\n' "$f" "${to:-(nothing)}"
done

pairs=$(awk '{ print $1, $2 }' <<<"$edges" | sort -u |
        awk '{ seen[$1" "$2] = 1 } END { for (k in seen) { split(k, p, " ");
              if (p[1] < p[2] && (p[2]" "p[1]) in seen) print p[1], p[2] } }' | sort)
if [ -z "$pairs" ]; then
    echo "no two folders include each other"
    exit 0
fi
while read -r a b; do
    echo "BOTH WAYS: $a <-> $b"
    if [ "$verbose" = -v ]; then
        awk -v a="$a" -v b="$b" '($1 == a && $2 == b) || ($1 == b && $2 == a) { print "    " $3 " -> " $2 }' <<<"$edges"
    fi
done <<<"$pairs"
exit 1
