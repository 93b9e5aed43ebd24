#!/bin/sh
# Icons from SVG pictures, ours against ImageMagick's auto-resize icon from the same SVG:
#   ours:        glyphsmith make SVG -o OUT.ico --formats all,256-32
#                (seventeen images, each drawn from the vector at its size)
#   ImageMagick: /usr/bin/convert -background none SVG -define icon:auto-resize=256,128,96,72,64,48,32,24,16 OUT.ico
#                (drawn once, then scaled to each size)
# First the sharpness of a design on a 16-unit grid (edges on whole units): how many pixels of
# the 16 x 16 and 32 x 32 images, read back with Pillow, are not exactly the design's colour
# (0 = no blurred edge). Then whole-process times, the two commands taking turns, with the
# median wall and CPU seconds and the median of the per-round ratios ours / ImageMagick.
# Usage: bench/svg_make_vs_imagemagick.sh [BUILD_DIR]
#   BUILD_DIR defaults to ./build; RUNS (default 9) rounds per picture, each timing BATCH
#   (default 10) commands in a row; SVGS="a.svg b.svg" replaces the pictures timed (default: the
#   grid design, a 256-unit drawing with gradients and curves, and two Adwaita icons when
#   installed).
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-9}
BATCH=${BATCH:-10}
GLYPHSMITH=$BUILD/glyphsmith
CONVERT=/usr/bin/convert
PYTHON=/usr/bin/python3
TIME=/usr/bin/time
WORK=$(mktemp -d /tmp/glyphsmith-svg-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
for tool in "$GLYPHSMITH" "$CONVERT" "$PYTHON" "$TIME"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done
mkdir -p "$WORK/options"

cat > "$WORK/grid.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<rect x="1" y="1" width="14" height="14" fill="#ffffff"/>
<rect x="2" y="3" width="5" height="7" fill="#ff0000"/>
<rect x="9" y="1" width="6" height="14" fill="#0000ff"/>
</svg>
SVG
"$PYTHON" - "$WORK/drawing.svg" <<'PY'
import math, sys
parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
         '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#3a7bd5"/>'
         '<stop offset="1" stop-color="#00d2ff"/></linearGradient>'
         '<radialGradient id="r"><stop offset="0" stop-color="#fff" stop-opacity=".9"/>'
         '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>',
         '<rect x="16" y="16" width="224" height="224" rx="40" fill="url(#g)"/>']
for i in range(24):
    a = i * math.pi / 12
    x, y = 128 + 80 * math.cos(a), 128 + 80 * math.sin(a)
    parts.append(f'<path d="M128 128 Q {x + 20:.1f} {y - 20:.1f} {x:.1f} {y:.1f}" stroke="#fff" '
                 f'stroke-width="3" fill="none" stroke-linecap="round" opacity=".8"/>')
parts.append('<circle cx="128" cy="128" r="48" fill="url(#r)"/></svg>')
open(sys.argv[1], 'w').write('\n'.join(parts))
PY

AUTO=256,128,96,72,64,48,32,24,16
ours() { "$GLYPHSMITH" --options-dir "$WORK/options" make "$1" -o "$2" --formats all,256-32; }
theirs() { "$CONVERT" -background none "$1" -define icon:auto-resize=$AUTO "$2"; }

echo "Sharpness of the 16-unit grid design (pixels not exactly a design colour, of all pixels):"
ours "$WORK/grid.svg" "$WORK/grid-ours.ico"
theirs "$WORK/grid.svg" "$WORK/grid-magick.ico"
"$PYTHON" - "$WORK/grid-ours.ico" "$WORK/grid-magick.ico" <<'PY'
import sys
from PIL import Image
def design(x, y):
    if x < 1 or y < 1 or x >= 15 or y >= 15: return (0, 0, 0, 0)
    if 2 <= x < 7 and 3 <= y < 10: return (255, 0, 0, 255)
    if x >= 9: return (0, 0, 255, 255)
    return (255, 255, 255, 255)
for label, path in (("ours", sys.argv[1]), ("ImageMagick", sys.argv[2])):
    for side in (16, 32):
        im = Image.open(path)
        im.size = (side, side)
        im = im.convert("RGBA")
        scale = side // 16
        off = 0
        for y in range(side):
            for x in range(side):
                want, got = design(x // scale, y // scale), im.getpixel((x, y))
                if want[3] == 0 and got[3] == 0: continue
                off += got != want
        print(f"  {label:12s} {side} x {side}: {off} of {side * side}")
PY

run() {  # run LABEL COMMAND...: appends "wall cpu peakKB" of one command (the mean of BATCH) to $WORK/LABEL
  label=$1; shift
  # BATCH commands one after another make one timing, so that the clock's 10 ms steps do not hide
  # the difference.
  "$TIME" -f "%e %U %S %M" -o "$WORK/time" sh -c 'n=$1; shift; i=0
    while [ "$i" -lt "$n" ]; do "$@" || exit 1; i=$((i + 1)); done' batch "$BATCH" "$@" >/dev/null 2>"$WORK/stderr" || {
    echo "$label failed:" >&2; cat "$WORK/stderr" >&2; exit 1; }
  tail -1 "$WORK/time" | awk -v n="$BATCH" '{ printf "%.4f %.4f %s\n", $1 / n, ($2 + $3) / n, $4 }' >> "$WORK/$label"
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
summary() {
  w=$(cut -d' ' -f1 "$WORK/$1" | median); c=$(cut -d' ' -f2 "$WORK/$1" | median); m=$(cut -d' ' -f3 "$WORK/$1" | median)
  printf '  %-12s wall %7.4f s   cpu %7.4f s   peak %5d MB\n' "$1" "$w" "$c" "$((m / 1024))"
}

svgs=${SVGS:-"$WORK/grid.svg $WORK/drawing.svg"}
if [ -z "${SVGS:-}" ]; then
  for icon in places/folder-symbolic legacy/preferences-desktop-appearance-symbolic; do
    f=/usr/share/icons/Adwaita/scalable/$icon.svg
    if [ -f "$f" ]; then svgs="$svgs $f"; fi
  done
fi
for svg in $svgs; do
  rm -f "$WORK/ours" "$WORK/magick"
  ours "$svg" "$WORK/o.ico"; theirs "$svg" "$WORK/m.ico"   # warm-up
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    i=$((i + 1))
    run ours "$GLYPHSMITH" --options-dir "$WORK/options" make "$svg" -o "$WORK/o.ico" --formats all,256-32
    run magick "$CONVERT" -background none "$svg" -define icon:auto-resize=$AUTO "$WORK/m.ico"
  done
  echo "$(basename "$svg") ($RUNS rounds, medians)"
  summary ours; summary magick
  paste -d' ' "$WORK/ours" "$WORK/magick" | awk '{ print ($4 > 0 ? $1 / $4 : 0) }' | median > "$WORK/rw"
  paste -d' ' "$WORK/ours" "$WORK/magick" | awk '{ print ($5 > 0 ? $2 / $5 : 0) }' | median > "$WORK/rc"
  printf '  ours / ImageMagick    wall %.2f   cpu %.2f\n' "$(cat "$WORK/rw")" "$(cat "$WORK/rc")"
done
