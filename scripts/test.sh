#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, then builds the fuzz targets with libFuzzer and runs each one
# briefly over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh build test

jobs=$(nproc)
# CI builds the same tree again and again, maybe from another folder: let
# ccache find its results by paths relative to the checkout.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target varnex_fuzz_targets
seconds=${VARNEX_FUZZ_SECONDS:-6}
status=0
while IFS=$'\t' read -r name binary corpus; do
  [ -n "$name" ] || continue
  work=build/fuzz/corpus-run/$name
  rm -rf "$work"; mkdir -p "$work"
  echo "fuzz: $name (${seconds}s)"
  IFS=':' read -ra seeds <<<"$corpus"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$work" "${seeds[@]}" >"$work.log" 2>&1; then
    echo "fuzz target $name failed:"; tail -n 60 "$work.log"; status=1
  fi
done < build/fuzz/fuzz-targets.txt
exit $status
