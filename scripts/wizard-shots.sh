#!/usr/bin/env bash
# Screenshots of the batch wizard in the real program under a virtual X server: the Start dialog,
# the wizard's pages for "Image to Icon", and the finish page after converting COUNT pictures (300
# unless given) into 48 x 48 icons at 32 bits. The choices are those remembered by
# `to-icons --save-options`, so each page is left with Return. They go to BUILD/window-shots/.
# Usage: scripts/wizard-shots.sh [BUILD_DIR] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
build="$(cd "$build" && pwd)"
count="${2:-300}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$count"
fi
out="$build/window-shots"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$out" "$work/options" "$work/pictures"

# A few different pictures under COUNT names.
colours=('#f0a020-#6020a0' '#20a0f0-#103060' '#40c040-#f0f0f0' '#e03030-#301010' '#ffffff-#808080')
for i in "${!colours[@]}"; do
  /usr/bin/convert -size 200x160 gradient:"${colours[$i]}" -fill white -stroke '#303030' -strokewidth 5 \
    -draw "circle 100,80 100,$((30 + i * 8))" "$work/seed$i.png"
done
for i in $(seq 1 "$count"); do cp "$work/seed$((i % ${#colours[@]})).png" "$work/pictures/picture-$i.png"; done
"$build/glyphsmith" --options-dir "$work/options" to-icons "$work"/pictures/*.png -d "$work/icons" \
  --size 48 --depth 32 --corner none --transparent none --save-options >/dev/null 2>&1
rm -rf "$work/icons"
# The Start dialog offers "Wizard..." first.
printf '\002\000\000\000' > "$work/options/DialogStart.dat"

QT_QPA_PLATFORM=xcb "$build/glyphsmith" --options-dir "$work/options" &
pid=$!
xdotool search --sync --onlyvisible --name '^Start$' >/dev/null
sleep 1
import -window root "$out/w0-start.png"
xdotool key Return
sleep 1
import -window root "$out/w1-mode.png"
n=2
for page in input options output; do
  xdotool key Return
  sleep 0.7
  import -window root "$out/w$n-$page.png"
  n=$((n + 1))
done
xdotool key Return
sleep 0.6
import -window root "$out/w5-running.png"
# The run writes one icon per picture; the finish page shows the counters once it is done.
for _ in $(seq 1 1200); do
  made="$(find "$work/icons" -name '*.ico' 2>/dev/null | wc -l)"
  [ "$made" -ge "$count" ] && break
  sleep 0.1
done
sleep 1
import -window root "$out/w6-finish.png"
echo "icons written: $made of $count"
# "&Finish" closes the wizard; the program is then left without asking anything.
xdotool key Return
sleep 0.5
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshots in $out"
