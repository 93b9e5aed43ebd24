#!/bin/sh
# Converts 100+ generated pictures (16 pixels up to photos over 6000 pixels wide) into 32 x 32
# 8-bit icons three ways and prints the wall time and peak memory of each:
#   glyphsmith to-icons --jobs 1 and --jobs 2,
#   a shell loop of ImageMagick: convert IN[0] -resize 32x32! -colors 256 OUT.ico,
#   one Pillow process that opens, resizes, quantizes and saves every picture.
# All pictures have 8 bits per channel; the photos are JPEG, as cameras write them.
# Usage: bench/batch_vs_peers.sh [BUILD_DIR] [PICTURE_DIR]
#   BUILD_DIR defaults to ./build; the pictures are generated once into PICTURE_DIR
#   (default /tmp/glyphsmith-bench-pictures) and reused.
set -eu

BUILD=${1:-build}
PICS=${2:-/tmp/glyphsmith-bench-pictures}
GLYPHSMITH=$BUILD/glyphsmith
CONVERT=/usr/bin/convert
PYTHON=/usr/bin/python3
TIME=/usr/bin/time
WORK=$(mktemp -d /tmp/glyphsmith-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

for tool in "$GLYPHSMITH" "$CONVERT" "$PYTHON" "$TIME"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done

# ---- the pictures: sizes spread from 16 px to 6400 px, in every format the peers also read
if [ ! -f "$PICS/.complete" ]; then
  mkdir -p "$PICS"
  echo "generating pictures into $PICS ..." >&2
  i=0
  for size in 16x16 24x20 32x32 40x30 48x48 64x48 80x80 100x75 128x128 160x120 200x150 256x256 \
              320x240 400x300 512x512 640x480 800x600 1024x768 1280x960 1600x1200; do
    for ext in png jpg bmp gif tif; do
      i=$((i + 1))
      "$CONVERT" -size "$size" -seed "$i" plasma:fractal -depth 8 "$PICS/p$(printf %03d $i)-$size.$ext"
    done
  done
  # Photos: a plasma picture blown up with some grain, saved as JPEG like a camera would.
  "$CONVERT" -size 1600x1067 plasma:fractal -depth 8 "$WORK/base.png"
  for big in 3000x2000 4000x3000 6016x4000 6400x4267; do
    i=$((i + 1))
    "$CONVERT" "$WORK/base.png" -resize "$big!" -attenuate 0.4 +noise Gaussian -quality 90 \
      "$PICS/p$(printf %03d $i)-$big.jpg"
  done
  # A large screenshot-like picture, which only a full decode can read.
  i=$((i + 1))
  "$CONVERT" "$WORK/base.png" -resize '2560x1600!' -depth 8 "$PICS/p$(printf %03d $i)-2560x1600.png"
  touch "$PICS/.complete"
fi
COUNT=$(ls "$PICS" | wc -l)
echo "pictures: $COUNT in $PICS"

cat > "$WORK/pillow_batch.py" <<'PY'
import os, sys
from PIL import Image
out = sys.argv[1]
for path in sys.argv[2:]:
    base = os.path.splitext(os.path.basename(path))[0]
    with Image.open(path) as im:
        im = im.convert("RGB").resize((32, 32)).quantize(256)
        im.save(os.path.join(out, base + ".ico"), sizes=[(32, 32)])
PY

cat > "$WORK/magick_loop.sh" <<SH
#!/bin/sh
for f in "$PICS"/*; do
  b=\$(basename "\$f"); b=\${b%.*}
  "$CONVERT" "\$f[0]" -resize '32x32!' -colors 256 "$WORK/magick/\$b.ico"
done
SH
chmod +x "$WORK/magick_loop.sh"
mkdir -p "$WORK/options" "$WORK/gs1" "$WORK/gs2" "$WORK/pillow" "$WORK/magick"

measure() {  # label, command...
  label=$1; shift
  "$TIME" -f "%e %M" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr" || true
  # time(1) puts a note before the figures when the command fails; the figures are the last line.
  read -r secs kb <<TIMES
$(tail -1 "$WORK/time")
TIMES
  printf '%-24s %8.2f s %8d MB peak\n' "$label" "$secs" "$((kb / 1024))"
  echo "$secs"  > "$WORK/$label.secs"
}

measure glyphsmith-jobs1 "$GLYPHSMITH" --options-dir "$WORK/options" to-icons "$PICS"/* -d "$WORK/gs1" \
  --size 32 --depth 8 --stretch --jobs 1
tail -1 "$WORK/stderr"
measure glyphsmith-jobs2 "$GLYPHSMITH" --options-dir "$WORK/options" to-icons "$PICS"/* -d "$WORK/gs2" \
  --size 32 --depth 8 --stretch --jobs 2
measure pillow "$PYTHON" "$WORK/pillow_batch.py" "$WORK/pillow" "$PICS"/*
measure imagemagick-loop "$WORK/magick_loop.sh"

ratio() { awk -v a="$(cat "$WORK/$1.secs")" -v b="$(cat "$WORK/$2.secs")" 'BEGIN { printf "%.2f", a / b }'; }
echo "throughput vs Pillow:      jobs 1 $(ratio pillow glyphsmith-jobs1)x, jobs 2 $(ratio pillow glyphsmith-jobs2)x"
echo "throughput vs ImageMagick: jobs 1 $(ratio imagemagick-loop glyphsmith-jobs1)x, jobs 2 $(ratio imagemagick-loop glyphsmith-jobs2)x"
