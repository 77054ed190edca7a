#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, then every test again under the German locale, then builds the
# fuzz targets with libFuzzer and runs each one briefly over its seed corpus.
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

# Our users run a German desktop, where the C library and a default QLocale
# write and read numbers with a decimal comma: the program must not care.
# The set-up above made the locale; a run said to be German must be German,
# so it is checked first: without the locale the C library would quietly
# stay in "C".
point=$(LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null || true)
if [ "$point" != "," ]; then
  echo "The locale de_DE.UTF-8 is not there: the tests cannot run a second time in German." >&2
  echo "Please run as root: scripts/setup-debian.sh build test" >&2
  exit 1
fi
echo "=== The tests again under LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 (decimal point '$point') ==="
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --preset asan -j "$jobs"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target varnex_fuzz_targets
seconds=${VARNEX_FUZZ_SECONDS:-6}
# Each target is one process on one core: run as many at once as there are
# cores, and report every failure after all have ended.
run_target() {
  local name=$1 binary=$2 corpus=$3
  local work=build/fuzz/corpus-run/$name
  rm -rf "$work"; mkdir -p "$work"
  IFS=':' read -ra seeds <<<"$corpus"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 "$work" "${seeds[@]}" >"$work.log" 2>&1; then
    touch "$work.failed"
  fi
}
rm -rf build/fuzz/corpus-run
while IFS=$'\t' read -r name binary corpus; do
  [ -n "$name" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $name (${seconds}s)"
  run_target "$name" "$binary" "$corpus" &
done < build/fuzz/fuzz-targets.txt
wait
status=0
for failed in build/fuzz/corpus-run/*.failed; do
  [ -e "$failed" ] || continue
  log=${failed%.failed}.log
  echo "fuzz target $(basename "${failed%.failed}") failed:"; tail -n 60 "$log"; status=1
done
exit $status
