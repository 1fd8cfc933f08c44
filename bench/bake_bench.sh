#!/usr/bin/env bash
# Times the asset bake: from clean, with nothing changed, and after touching
# one source of each kind; prints the size of res/. Uses the assets project on
# its own so the figures do not include compiling the game.
#   bench/bake_bench.sh [build-dir]     (default: a fresh temporary folder)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$(mktemp -d /tmp/md-bake-bench.XXXXXX)}"
jobs="$(nproc)"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

rm -rf "$build"
cmake -G Ninja -S "$repo/assets" -B "$build" -DMD_RES_DIR="$build/res" >/dev/null

t0=$(now); ninja -C "$build" -j "$jobs" md_assets >/dev/null; t1=$(now)
echo "bake from clean:        $(elapsed "$t0" "$t1") s  ($jobs jobs, includes building md_synth)"

t0=$(now); out=$(ninja -C "$build" md_assets); t1=$(now)
echo "bake, nothing changed:  $(elapsed "$t0" "$t1") s  ($(echo "$out" | grep -c '^\[' || true) steps run)"

# one picture source: only that picture is redone
touch "$repo/assets/pictures/mall/cart.svg"
t0=$(now); out=$(ninja -C "$build" md_assets); t1=$(now)
echo "bake, one SVG touched:  $(elapsed "$t0" "$t1") s  ($(echo "$out" | grep -c '^\[' || true) steps run)"

pictures=$(find "$build/res/pictures" -name '*.png' | wc -l)
sounds=$(find "$build/res/sounds" -name '*.wav' | wc -l)
voices=$(find "$build/res/voice" -name '*.wav' | wc -l)
echo "res/ total:             $(du -sh "$build/res" | cut -f1)  ($pictures pictures, $sounds sounds, $voices prompts)"
for d in pictures sounds voice fonts; do
  printf '  %-9s %s\n' "$d" "$(du -sh "$build/res/$d" | cut -f1)"
done
