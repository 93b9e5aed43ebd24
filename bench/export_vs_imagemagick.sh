#!/usr/bin/env bash
# Whole-process time of `glyphsmith export IN OUT` against `convert IN OUT` on the same pictures,
# one format at a time (input and output in that format). The two commands run in turn, A B A B,
# and the median of the per-pair ratios ours/ImageMagick is reported, so a machine whose speed
# drifts still gives a fair comparison.
#   RUNS=N             pairs per format (default 9)
#   GLYPHSMITH=path    the program (default build/glyphsmith)
#   FORMATS="bmp png"  formats to compare (default: bmp jpg png tif ico gif)
set -euo pipefail
cd "$(dirname "$0")/.."
glyphsmith="${GLYPHSMITH:-build/glyphsmith}"
convert=/usr/bin/convert
runs="${RUNS:-9}"
formats="${FORMATS:-bmp jpg png tif ico gif}"
[ -x "$glyphsmith" ] || { echo "no $glyphsmith: build it first" >&2; exit 2; }
[ -x "$convert" ] || { echo "ImageMagick is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A photograph-like picture: a seeded fractal, 1600 × 1200; icons are limited to 255 × 255.
"$convert" -size 1600x1200 -seed 7 plasma:fractal -blur 0x1 -depth 8 "$work/base.png"
"$convert" "$work/base.png" -resize 200x200! "$work/small.png"

now() { local t="$EPOCHREALTIME"; echo "${t/[.,]/}"; }   # microseconds
elapsed() {  # elapsed COMMAND... → microseconds; fails when the command fails
  local start end
  start="$(now)"
  "$@" >/dev/null 2>&1 || return 1
  end="$(now)"
  echo $((end - start))
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-6s %12s %12s %10s\n' format "ours ms" "magick ms" "ratio"
for fmt in $formats; do
  src="$work/base.png"
  [ "$fmt" = ico ] && src="$work/small.png"
  in="$work/in.$fmt"
  "$convert" "$src" "$in"
  # Warm the caches and make sure both sides can do it.
  if ! "$glyphsmith" export "$in" "$work/ours.$fmt" >/dev/null 2>&1; then
    printf '%-6s %s\n' "$fmt" "skipped: glyphsmith cannot export this format in this build"
    continue
  fi
  "$convert" "$in" "$work/theirs.$fmt"
  ratios=() ours=() theirs=()
  for ((i = 0; i < runs; i++)); do
    a="$(elapsed "$glyphsmith" export "$in" "$work/ours.$fmt")"
    b="$(elapsed "$convert" "$in" "$work/theirs.$fmt")"
    ours+=("$a")
    theirs+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
  done
  mo="$(printf '%s\n' "${ours[@]}" | median)"
  mt="$(printf '%s\n' "${theirs[@]}" | median)"
  mr="$(printf '%s\n' "${ratios[@]}" | median)"
  printf '%-6s %12.1f %12.1f %10.3f\n' "$fmt" "$(awk -v v="$mo" 'BEGIN { print v / 1000 }')" \
    "$(awk -v v="$mt" 'BEGIN { print v / 1000 }')" "$mr"
done
