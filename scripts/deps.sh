#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, only those that are missing.
# Usage: scripts/deps.sh run|test
set -euo pipefail

run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools
  libpng-dev libjpeg62-turbo-dev libtiff-dev zlib1g-dev libwebp-dev librsvg2-dev
  fonts-dejavu-core
)
test_packages=(
  "${run_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  imagemagick libmagickcore-6.q16-6-extra python3-pil icoutils libgdk-pixbuf2.0-bin webp
  adwaita-icon-theme
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  clang libclang-rt-14-dev ccache
  xvfb xauth xdotool xclip
  desktop-file-utils appstream dpkg-dev
)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
