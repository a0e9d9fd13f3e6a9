#!/usr/bin/env bash
# Checks every C++ source of the project against .clang-format (clang-format --dry-run -Werror) and
# fails listing the files it would change. With --fix it formats them in place instead.
#   tools/check-format.sh          check (exit 1 when a file is not formatted)
#   tools/check-format.sh --fix    format in place (make format)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format missing (run tools/install-deps.sh)" >&2; exit 1; }

# The project's own sources: tracked files (outside a clone, every source outside build folders).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -eq 0 ] && exit 0

if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format; make format fixes them" >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files formatted"
