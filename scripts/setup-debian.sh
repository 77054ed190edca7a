#!/usr/bin/env bash
# Installs with apt-get whatever of the given package groups is missing.
#   scripts/setup-debian.sh build        compilers, Qt 6, fonts
#   scripts/setup-debian.sh build test   and the tools the tests read our files with,
#                                        and the German locale the tests run under
# The only script that changes the machine: as root, or through sudo.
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
german=de_DE.UTF-8
groups="$*"

wanted=()
want_german=false
for group in "$@"; do
  case "$group" in
    build) wanted+=("${build_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}"); want_german=true ;;
    *) echo "unknown package group: $group" >&2; exit 2 ;;
  esac
done

# Runs a command as root: directly when we are root, else through sudo.
# Without either it says what to run instead and stops.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "The machine set-up needs root, and sudo is not installed, to run: $*" >&2
    echo "Please run as root: scripts/setup-debian.sh $groups" >&2
    exit 1
  fi
}

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

has_german() {
  locale -a 2>/dev/null | grep -qxE 'de_DE\.(utf8|UTF-8)'
}
if $want_german && ! has_german; then
  echo "Generating the locale $german"
  if grep -sqE "^# *$german UTF-8" /etc/locale.gen; then
    as_root sed -i -E "s/^# *($german UTF-8)/\\1/" /etc/locale.gen
  elif ! grep -sqE "^$german UTF-8" /etc/locale.gen; then
    echo "$german UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
  if ! has_german; then
    echo "The locale $german could not be generated: see the messages of locale-gen above." >&2
    exit 1
  fi
fi
exit 0
