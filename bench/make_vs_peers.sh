#!/bin/sh
# Times `glyphsmith make` on two large pictures against ImageMagick and Pillow, whole processes,
# taking turns (ours, ImageMagick, Pillow, ours, ...), and prints for each tool the median wall
# and CPU seconds and the peak memory, then the median of the per-round ratios ours / peer.
#   pictures: a 1700 x 1800 RGBA PNG with a soft alpha, and a 6000 x 3400 JPEG photo
#   ours:     glyphsmith make IN -o OUT.ico --formats <the eight 32-bit sizes 16..128>
#             and, as a second line, all sixteen formats (the peers still make their eight)
#   peers:    /usr/bin/convert IN -define icon:auto-resize=128,96,72,64,48,32,24,16 OUT.ico
#             /usr/bin/python3 -c "from PIL import Image; Image.open(IN).save(OUT, sizes=[...])"
# Usage: bench/make_vs_peers.sh [BUILD_DIR] [PICTURE_DIR]
#   BUILD_DIR defaults to ./build; the pictures are generated once into PICTURE_DIR (default
#   /tmp/glyphsmith-make-bench) and reused. RUNS (default 5) rounds per case.
set -eu

BUILD=${1:-build}
PICS=${2:-/tmp/glyphsmith-make-bench}
RUNS=${RUNS:-5}
GLYPHSMITH=$BUILD/glyphsmith
CONVERT=/usr/bin/convert
PYTHON=/usr/bin/python3
TIME=/usr/bin/time
WORK=$(mktemp -d /tmp/glyphsmith-make-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

for tool in "$GLYPHSMITH" "$CONVERT" "$PYTHON" "$TIME"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done

if [ ! -f "$PICS/.complete" ]; then
  mkdir -p "$PICS"
  echo "generating pictures into $PICS ..." >&2
  "$CONVERT" -size 1700x1800 -seed 7 plasma:fractal \( -size 1700x1800 radial-gradient:white-black \) \
    -alpha off -compose copy_opacity -composite -depth 8 "PNG32:$PICS/logo-1700x1800.png"
  "$CONVERT" -size 1500x850 -seed 3 plasma:fractal -resize '6000x3400!' -attenuate 0.4 +noise Gaussian \
    -depth 8 -quality 90 "$PICS/photo-6000x3400.jpg"
  touch "$PICS/.complete"
fi

SIZES32=16-32,24-32,32-32,48-32,64-32,72-32,96-32,128-32
mkdir -p "$WORK/options"

# run LABEL COMMAND...: appends "wall cpu peakKB" of one run to $WORK/LABEL.
run() {
  label=$1; shift
  "$TIME" -f "%e %U %S %M" -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr" || {
    echo "$label failed:" >&2; cat "$WORK/stderr" >&2; exit 1; }
  tail -1 "$WORK/time" | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' >> "$WORK/$label"
}

median() {  # column of a file
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

summary() {  # label
  w=$(cut -d' ' -f1 "$WORK/$1" | median); c=$(cut -d' ' -f2 "$WORK/$1" | median)
  m=$(cut -d' ' -f3 "$WORK/$1" | median)
  printf '  %-22s wall %6.3f s   cpu %6.3f s   peak %5d MB\n' "$1" "$w" "$c" "$((m / 1024))"
}

ratios() {  # ours peer: median of the per-round ratios, wall and cpu
  paste -d' ' "$WORK/$1" "$WORK/$2" | awk '{ print $1 / $4 }' | median > "$WORK/rw"
  paste -d' ' "$WORK/$1" "$WORK/$2" | awk '{ print ($5 > 0 ? $2 / $5 : 0) }' | median > "$WORK/rc"
  printf '  %-22s / %-12s wall %.2f   cpu %.2f\n' "$1" "$2" "$(cat "$WORK/rw")" "$(cat "$WORK/rc")"
}

for pic in "$PICS"/logo-1700x1800.png "$PICS"/photo-6000x3400.jpg; do
  name=$(basename "$pic")
  rm -f "$WORK/ours-8" "$WORK/ours-16" "$WORK/imagemagick" "$WORK/pillow"
  # one warm-up of each
  "$GLYPHSMITH" --options-dir "$WORK/options" make "$pic" -o "$WORK/o.ico" --formats "$SIZES32"
  "$CONVERT" "$pic" -define icon:auto-resize=128,96,72,64,48,32,24,16 "$WORK/m.ico"
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    i=$((i + 1))
    run ours-8 "$GLYPHSMITH" --options-dir "$WORK/options" make "$pic" -o "$WORK/o.ico" --formats "$SIZES32"
    run imagemagick "$CONVERT" "$pic" -define icon:auto-resize=128,96,72,64,48,32,24,16 "$WORK/m.ico"
    run pillow "$PYTHON" -c "from PIL import Image; Image.open('$pic').save('$WORK/p.ico', sizes=[(s,s) for s in (16,24,32,48,64,72,96,128)])"
    run ours-16 "$GLYPHSMITH" --options-dir "$WORK/options" make "$pic" -o "$WORK/a.ico" --formats all
  done
  echo "$name ($RUNS rounds, medians)"
  summary ours-8; summary ours-16; summary imagemagick; summary pillow
  ratios ours-8 imagemagick; ratios ours-8 pillow; ratios ours-16 imagemagick; ratios ours-16 pillow
done
