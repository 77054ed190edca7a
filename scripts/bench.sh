#!/usr/bin/env bash
# Builds the release tree and prints the figures of every benchmark, then the
# figures that have a target, each a ratio against its reference.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh build test
# As in scripts/test.sh: ccache finds its results by paths relative to the checkout.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
cmake --build --preset release
log=build/release/bench-figures.txt
: >"$log"
for b in build/release/bench/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true | tee -a "$log"
done
echo "== figures"
grep -o 'FIGURE .*' "$log" | sed 's/^FIGURE //'
