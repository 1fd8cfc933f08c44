#!/usr/bin/env bash
# One entry point for people and CI: installs what is missing from Debian's archive,
# builds with CMake + Ninja into build/, then plays the game or runs every test.
#   ./dev.sh play [game flags...]   build and start the game in a window
#   ./dev.sh test                   build and run every test (unit tests and scripts)
#   ./dev.sh sanitize               the same tests built with address + undefined sanitizers
#   ./dev.sh bench                  build and print the benchmark figures
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev
  librsvg2-bin fonts-sil-andika festival festvox-us-slt-hts espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  xvfb xauth
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

build() {
  local dir=$1; shift
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir"
}

jobs=$(nproc)
cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build build
    exec ./build/market-day "$@"
    ;;
  test)
    install_missing
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    install_missing
    build build-asan -DMD_SANITIZE=ON -DMD_BUILD_BENCH=OFF
    # The window smoke test is left out here: the leak checker reports what the X, D-Bus
    # and GL system libraries keep for the life of the process, not our code.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "^window[.]"
    ;;
  bench)
    install_missing
    build build
    for b in build/bench/*_bench; do [ -x "$b" ] && "$b"; done
    ;;
  *)
    echo "usage: ./dev.sh play|test|sanitize|bench" >&2
    exit 2
    ;;
esac
