#!/usr/bin/env bash
# Builds the release tree and prints the figures of every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh build test
cmake --preset release >/dev/null
cmake --build --preset release
for b in build/release/bench/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
