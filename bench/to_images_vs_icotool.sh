#!/bin/sh
# Icons to pictures: every image of 42 generated icons (233 images, 17 of them 256 x 256 PNG
# images) written as PNG files, four ways, each run RUNS times in turn:
#   glyphsmith to-images --format png --every-image               (flattened over white)
#   glyphsmith to-images --format png --every-image --keep-alpha  (with transparency)
#   a shell loop of icotool -x over the icons                     (with transparency)
#   one Pillow process saving every image of every icon as PNG    (with transparency)
# It prints the median wall and CPU (user + system) seconds of each, the median of the
# run-by-run ratios to icotool, and the bytes each way wrote.
# The icons: 17 like today's application icons (256 PNG image first, then 32-bit bitmaps of 128
# down to 16; 8 of them photographic, 9 drawn shapes with text and a shadow), 12 small ones (48,
# 32 and 16 at 32 bits) and 13 classic ones (1-, 4- and 8-bit images with masks, by icotool).
# Usage: bench/to_images_vs_icotool.sh [BUILD_DIR] [ICON_DIR] [RUNS]
#   BUILD_DIR defaults to ./build; the icons are generated once into ICON_DIR
#   (default /tmp/glyphsmith-bench-icons) and reused; RUNS defaults to 7.
set -eu

BUILD=${1:-build}
ICONS=${2:-/tmp/glyphsmith-bench-icons}
RUNS=${3:-7}
GLYPHSMITH=$BUILD/glyphsmith
CONVERT=/usr/bin/convert
ICOTOOL=/usr/bin/icotool
PYTHON=/usr/bin/python3
TIME=/usr/bin/time
WORK=$(mktemp -d /tmp/glyphsmith-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

for tool in "$GLYPHSMITH" "$CONVERT" "$ICOTOOL" "$PYTHON" "$TIME"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 2; }
done

if [ ! -f "$ICONS/.complete" ]; then
  mkdir -p "$ICONS"
  echo "generating icons into $ICONS ..." >&2
  sizes=256,128,64,48,32,24,16
  i=0
  while [ $i -lt 8 ]; do
    i=$((i + 1))
    "$CONVERT" -size 256x256 radial-gradient:"rgb($((i * 29 % 256)),120,200)"-none \
      \( -size 256x256 -seed $i plasma:fractal -blur 0x6 \) -compose multiply -composite -depth 8 \
      -define icon:auto-resize=$sizes "$ICONS/photo$i.ico"
  done
  i=0
  while [ $i -lt 9 ]; do
    i=$((i + 1))
    "$CONVERT" -size 256x256 xc:none \
      \( -size 220x220 gradient:"rgb($((i * 30 % 256)),80,200)-rgb(20,$((i * 25 % 256)),90)" -alpha set \
         \( -size 220x220 xc:none -fill white -draw "roundrectangle 0,0 219,219 40,40" \) \
         -compose DstIn -composite \) -geometry +18+14 -compose over -composite \
      -fill white -stroke black -strokewidth 3 -draw "circle 128,120 128,60" \
      -font DejaVu-Sans-Bold -pointsize 60 -fill "rgb(250,$((i * 30 % 256)),0)" -stroke none \
      -annotate +80+150 "A$i" \( +clone -background black -shadow 60x6+4+6 \) +swap -background none \
      -layers merge +repage -gravity center -extent 256x256 -depth 8 \
      -define icon:auto-resize=$sizes "$ICONS/drawn$i.ico"
  done
  i=0
  while [ $i -lt 12 ]; do
    i=$((i + 1))
    "$CONVERT" -size 48x48 xc:none -fill "rgb(200,$((i * 20)),40)" -draw "roundrectangle 4,4 43,43 8,8" \
      -define icon:auto-resize=48,32,16 "$ICONS/small$i.ico"
  done
  i=0
  while [ $i -lt 13 ]; do
    i=$((i + 1))
    for s in 16 32 48; do
      "$CONVERT" -size ${s}x${s} -seed $((i * 7 + s)) plasma:fractal -blur 0x1 -colors 16 PNG8:"$WORK/c4-$s.png"
      "$CONVERT" -size ${s}x${s} -seed $((i * 5 + s)) plasma:fractal -blur 0x1 -colors 200 PNG8:"$WORK/c8-$s.png"
    done
    "$ICOTOOL" -c -o "$ICONS/classic$i.ico" "$WORK"/c4-16.png "$WORK"/c8-16.png "$WORK"/c4-32.png \
      "$WORK"/c8-32.png "$WORK"/c4-48.png "$WORK"/c8-48.png
  done
  touch "$ICONS/.complete"
fi
echo "icons: $(ls "$ICONS"/*.ico | wc -l) in $ICONS, images: $(for f in "$ICONS"/*.ico; do "$ICOTOOL" -l "$f"; done | wc -l)"

cat > "$WORK/pillow_extract.py" <<'PY'
import os, sys
from PIL import Image
out = sys.argv[1]
for path in sys.argv[2:]:
    base = os.path.splitext(os.path.basename(path))[0]
    with Image.open(path) as im:
        for k in range(len(im.ico.entry)):
            im.ico.frame(k).save(os.path.join(out, "%s-%d.png" % (base, k)))
PY
cat > "$WORK/icotool_loop.sh" <<SH
#!/bin/sh
for f in "$ICONS"/*.ico; do "$ICOTOOL" -x -o "\$1" "\$f"; done
SH
chmod +x "$WORK/icotool_loop.sh"

# One run of a way into a fresh folder; appends "wall cpu" to WAY.times.
run() {  # way, command... (the output folder is $WORK/out)
  way=$1; shift
  rm -rf "$WORK/out"; mkdir "$WORK/out"
  "$TIME" -f "%e %U %S" -o "$WORK/time" "$@" >/dev/null 2>&1
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$WORK/time" >> "$WORK/$way.times"
  du -sb "$WORK/out" | cut -f1 > "$WORK/$way.bytes"
}

n=0
while [ $n -lt "$RUNS" ]; do
  n=$((n + 1))
  run glyphsmith "$GLYPHSMITH" --options-dir "$WORK/options" to-images "$ICONS"/*.ico -d "$WORK/out" \
    --format png --every-image
  run glyphsmith-keep-alpha "$GLYPHSMITH" --options-dir "$WORK/options" to-images "$ICONS"/*.ico -d "$WORK/out" \
    --format png --every-image --keep-alpha
  run icotool "$WORK/icotool_loop.sh" "$WORK/out"
  run pillow "$PYTHON" "$WORK/pillow_extract.py" "$WORK/out" "$ICONS"/*.ico
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The median of the run-by-run ratios of two ways' figures (field 1 wall, 2 cpu).
ratio() { paste -d' ' "$WORK/$1.times" "$WORK/$2.times" | awk -v f="$3" '{ printf "%.3f\n", $f / $(f + 2) }' | median; }

printf '%-22s %8s %8s %10s %14s %14s\n' way "wall s" "cpu s" bytes "wall/icotool" "cpu/icotool"
for way in glyphsmith glyphsmith-keep-alpha icotool pillow; do
  printf '%-22s %8s %8s %10s %14s %14s\n' "$way" "$(cut -d' ' -f1 "$WORK/$way.times" | median)" \
    "$(cut -d' ' -f2 "$WORK/$way.times" | median)" "$(cat "$WORK/$way.bytes")" \
    "$(ratio "$way" icotool 1)" "$(ratio "$way" icotool 2)"
done
