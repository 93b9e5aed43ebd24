#!/bin/sh
# Compares the size of the .ico `glyphsmith make` writes with ImageMagick's for the same picture
# and sizes (a 256 × 256 PNG-compressed image and 48, 32, 16 bitmaps, all 32-bit). The result
# depends on the installed ImageMagick and zlib, so it is a measurement, not a test.
# Usage: bench/ico_size_vs_imagemagick.sh [BUILD_DIR]
set -eu
BUILD=${1:-build}
CONVERT=/usr/bin/convert
WORK=$(mktemp -d /tmp/glyphsmith-ico-size.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
for tool in "$BUILD/glyphsmith" "$CONVERT"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done
"$CONVERT" -size 600x600 -seed 5 radial-gradient:orange-none \( -size 600x600 plasma:fractal -blur 0x4 \) \
  -compose multiply -composite "$WORK/logo.png"
"$BUILD/glyphsmith" --options-dir "$WORK" make "$WORK/logo.png" -o "$WORK/ours.ico" \
  --formats 16-32,32-32,48-32,256-32 >/dev/null
"$CONVERT" "$WORK/logo.png" -define icon:auto-resize=256,48,32,16 "$WORK/theirs.ico"
ours=$(stat -c %s "$WORK/ours.ico")
theirs=$(stat -c %s "$WORK/theirs.ico")
echo "glyphsmith: $ours bytes"
echo "ImageMagick: $theirs bytes ($("$CONVERT" -version | head -n1 | cut -d' ' -f3))"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ours / ImageMagick: %.3f\n", a / b }'
