#!/usr/bin/env bash
# Builds the release installation tree and starts the main program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh build
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset release >/dev/null
cmake --build --preset release
dist=build/release/dist
if [ -x "$dist/VarnexExe" ]; then
  exec "$dist/VarnexExe" "$@"
fi
echo "The main program is not built yet; the release tree is in $dist."
