#!/usr/bin/env bash
# Installs the Debian packages Discup needs, when any is missing. Nothing else is downloaded.
#   tools/install-deps.sh game   what building and playing the game needs (make play)
#   tools/install-deps.sh [all]  that, and the test extras: tests, benchmarks, screenshots under
#                                Xvfb, shader checks, fuzzing, formatting (make test)
#   tools/install-deps.sh web    the browser build (make web): emscripten, and what fetches and
#                                builds the libraries' Debian sources
#   tools/install-deps.sh web-test  that, and Chromium and Node with npm (make web-test)
# Runs apt-get as root, through sudo otherwise; without either it prints the command to run as root.
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libfribidi-dev libepoxy-dev
  libbox2d-dev libglm-dev libsqlite3-dev nlohmann-json3-dev libstb-dev libenet-dev
)
# libxtst6: the window tests click through XTest (tests/support/XTap.cpp loads it at run time).
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libxtst6 libgl1-mesa-dri libgles-dev time glslang-tools
  clang libclang-rt-dev clang-format llvm
  iproute2 vde2 nftables sqlite3
)
web_packages=(
  build-essential cmake ninja-build pkg-config git emscripten dpkg-dev xz-utils tcl
  fonts-dejavu-core libglm-dev nlohmann-json3-dev libstb-dev
)
web_test_packages=(chromium)
# Node and npm may come from elsewhere than Debian (their own packages); any node with npm does.
command -v node >/dev/null && command -v npm >/dev/null || web_test_packages+=(nodejs npm)

case "${1:-all}" in
  game) packages=("${game_packages[@]}") ;;
  all) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  web-test) packages=("${web_packages[@]}" "${web_test_packages[@]}") ;;
  *) echo "usage: $0 [game|all|web|web-test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root_hint() {
  echo "install-deps: cannot install as this user. As root, run:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  echo "then run make again." >&2
}
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null; then
  sudo_cmd=(sudo)
else
  echo "install-deps: you are not root and this machine has no sudo." >&2
  as_root_hint
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo_cmd[@]}" apt-get update -qq || ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  as_root_hint
  exit 1
fi
