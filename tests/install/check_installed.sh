#!/usr/bin/env bash
# What an installation brings, checked where a user would find it.
#   check_installed.sh install BUILD   installs the build into a temporary prefix and validates the
#                                      launcher and the metainfo with the desktop's own tools
#   check_installed.sh package BUILD   makes the Debian package from the build (cpack, nothing is
#                                      rebuilt), unpacks it and looks for every file under /usr
# Exit status 77 (skipped) when a tool it needs is not installed.
set -euo pipefail
mode="$1"
build="$(cd "$2" && pwd)"
app_id=io.github.glyphsmith.Glyphsmith
sizes=(16 22 24 32 48 64 128 256)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# Every file an installation must hold, under the prefix $1.
check_files() {
  local prefix="$1" missing=0
  local files=(bin/glyphsmith bin/glyphsmith-window "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
               "share/icons/hicolor/scalable/apps/$app_id.svg" share/glyphsmith/glyphsmith.ico)
  for size in "${sizes[@]}"; do files+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
  for f in "${files[@]}"; do
    if [ ! -s "$prefix/$f" ]; then
      echo "missing: $prefix/$f"
      missing=1
    fi
  done
  for program in glyphsmith glyphsmith-window; do
    [ -x "$prefix/bin/$program" ] || { echo "not executable: $prefix/bin/$program"; missing=1; }
  done
  # Each PNG holds the size its folder names, as the icon theme expects.
  for size in "${sizes[@]}"; do
    local png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -s "$png" ] || continue
    local wh
    wh="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    if [ "$wh" != "${size}x${size}" ]; then
      echo "$png is $wh"
      missing=1
    fi
  done
  return "$missing"
}

case "$mode" in
  install)
    need desktop-file-validate appstreamcli
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    check_files "$work/prefix"
    desktop-file-validate "$work/prefix/share/applications/$app_id.desktop"
    appstreamcli validate --no-net --pedantic "$work/prefix/share/metainfo/$app_id.metainfo.xml"
    # The installed program runs.
    "$work/prefix/bin/glyphsmith" --version
    ;;
  package)
    need dpkg-deb cpack
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
      { cat "$work/cpack.log"; exit 1; }
    deb="$(ls "$work"/out/glyphsmith_*.deb)"
    echo "$(basename "$deb"): Depends: $(dpkg-deb --field "$deb" Depends)"
    dpkg-deb -x "$deb" "$work/root"
    check_files "$work/root/usr"
    dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "the package does not depend on Qt"; exit 1; }
    ;;
  *)
    echo "usage: $0 install|package BUILD" >&2
    exit 2
    ;;
esac
echo "ok"
