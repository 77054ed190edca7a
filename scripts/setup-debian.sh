#!/usr/bin/env bash
# Installs with apt-get whatever of the given package groups is missing.
#   scripts/setup-debian.sh build        compilers, Qt 6, fonts
#   scripts/setup-debian.sh build test   and the tools the tests read our files with
set -euo pipefail

build_packages=(
  cmake ninja-build g++ clang ccache pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-translations-l10n zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libturbojpeg0-dev
  fonts-liberation2
)
test_packages=(
  libclang-rt-14-dev
  binutils
  python3 python3-olefile python3-xlrd
  libreoffice-calc-nogui
  poppler-utils libjpeg-turbo-progs
  xvfb
  locales
)

wanted=()
for group in "$@"; do
  case "$group" in
    build) wanted+=("${build_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}") ;;
    *) echo "unknown package group: $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
