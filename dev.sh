#!/usr/bin/env bash
# One entry point for people and CI: installs what is missing from Debian's archive,
# builds with CMake + Ninja into build/, then plays the game or runs every test.
#   ./dev.sh play [game flags...]   build and start the game in a window
#   ./dev.sh test                   build and run every test (unit tests and scripts)
#   ./dev.sh sanitize               the same tests built with address + undefined sanitizers
#   ./dev.sh bench                  build and print the benchmark figures
#   ./dev.sh fuzz [SECONDS]         build the fuzz targets (clang) and run each SECONDS (20)
#   ./dev.sh package                build, install into build/install-tree and make the .deb
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev
  librsvg2-bin fonts-sil-andika festival festvox-us-slt-hts espeak-ng
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  xvfb xauth
  appstream desktop-file-utils file dpkg-dev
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
    # -O1 with line tables only: the checks and their stack traces stay whole, and the
    # tree compiles in about half the CPU time of -O2 with full debug information.
    build build-asan -DMD_SANITIZE=ON -DMD_BUILD_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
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
  fuzz)
    install_missing
    seconds=${1:-20}
    # The script target plays the real scenes: it reads the pictures and sounds of a
    # normal build (baked here if there is none yet).
    [ -d build/res ] || { build build; }
    cmake -G Ninja -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DMD_FUZZ=ON -DMD_BUILD_TESTS=OFF -DMD_BUILD_BENCH=OFF \
      -DMD_BAKE_ASSETS=OFF >/dev/null
    cmake --build build-fuzz --target md_fuzz
    mkdir -p build-fuzz/artifacts
    failed=0
    for t in build-fuzz/fuzz/fuzz_*; do
      name=$(basename "$t")
      # New inputs go to a work folder; the seeds in the repository are only read.
      mkdir -p "build-fuzz/corpus/$name"
      echo "fuzz: $name for ${seconds} s"
      if ! MARKET_DAY_RES="$PWD/build/res" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="build-fuzz/artifacts/$name-" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
          > "build-fuzz/$name.log" 2>&1; then
        echo "fuzz: $name FAILED (build-fuzz/$name.log, inputs in build-fuzz/artifacts/)" >&2
        tail -40 "build-fuzz/$name.log" >&2
        failed=1
      else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$name.log" | tr '\n' ' '
        echo
      fi
    done
    exit $failed
    ;;
  package)
    install_missing
    build build -DCMAKE_INSTALL_PREFIX=/usr
    rm -rf build/install-tree
    cmake --install build --prefix build/install-tree/usr
    appstreamcli validate --no-net build/install-tree/usr/share/metainfo/com.pbm.marketday.metainfo.xml
    desktop-file-validate build/install-tree/usr/share/applications/com.pbm.marketday.desktop
    (cd build && cpack -G DEB)
    ;;
  *)
    echo "usage: ./dev.sh play|test|sanitize|bench|fuzz [SECONDS]|package" >&2
    exit 2
    ;;
esac
