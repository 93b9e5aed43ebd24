#!/usr/bin/env bash
# Screenshots of the real program under a virtual X server: after the start with a picture, after
# Make! (every format checked), after saving the icon, with the colour bar shown, while editing and
# after Copy Current Screen made the screen the source picture. They go to
# BUILD/window-shots/.
# Usage: scripts/window-shots.sh [BUILD_DIR] [PICTURE]
# SCREEN sets the virtual screen (default 1280x800x24); with QT_SCALE_FACTOR=2 give it twice that.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
build="$(cd "$build" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${SCREEN:-1280x800x24}" "$0" "$build" "${2:-}"
fi
out="$build/window-shots"
work="$(mktemp -d)"
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$out" "$work/options"
picture="${2:-}"
if [ -z "$picture" ]; then
  picture="$work/picture.png"
  /usr/bin/convert -size 640x480 gradient:'#f0a020-#6020a0' -fill white -stroke '#303030' -strokewidth 6 \
    -draw "circle 340,250 340,195" -fill '#2080e0' -draw "rectangle 262,178 330,240" "$picture"
fi
# Every format checked: eighteen 32-bit flags of 1.
for i in $(seq 18); do printf '\001\000\000\000'; done > "$work/options/IconOption.data"

QT_QPA_PLATFORM=xcb "$build/glyphsmith" --options-dir "$work/options" "$picture" &
pid=$!
win="$(xdotool search --sync --onlyvisible --name 'Glyphsmith' | head -n 1)"
sleep 1.5
xdotool windowfocus --sync "$win" 2>/dev/null || true
import -window root "$out/1-start.png"

# A centred 128 x 128 frame from the Make! panel's Size menu (its last item), then Make!.
xdotool key --window "$win" alt+z
sleep 0.5
xdotool key Up Return
sleep 0.5
xdotool key --window "$win" alt+m
sleep 1
import -window root "$out/2-after-make.png"

xdotool key --window "$win" ctrl+s
sleep 1.5
xdotool type --delay 20 "$work/made.ico"
xdotool key Return
sleep 1.5
import -window root "$out/3-after-save.png"
if [ -f "$work/made.ico" ]; then
  echo "saved: $(icotool -l "$work/made.ico" | wc -l) images"
  cp "$work/made.ico" "$out/made.ico"
else
  echo "the icon was not saved" >&2
fi
# The colour bar from the View menu, over the icon just made.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+v
sleep 0.5
xdotool key c
sleep 1
import -window root "$out/4-colour-bar.png"

# Editing: the tool box and the crystal bar from the View menu, two zoom steps with the grid,
# then a few pencil strokes across the editor view.
xdotool key --window "$win" alt+v
sleep 0.4
xdotool key b
sleep 0.6
# The 32-bit 32 x 32 row of the icon list, so the crystal bar can be shown; ROW32_AT, PENCIL_AT and
# STROKE_AT are screen points (x y) of that row, the pencil button and a point in the editor view.
if [ -n "${ROW32_AT:-}" ]; then
  read -r rx ry <<<"$ROW32_AT"
  xdotool mousemove "$rx" "$ry" click 1
  sleep 0.5
fi
xdotool key --window "$win" alt+v
sleep 0.4
xdotool key r
sleep 0.6
xdotool key Escape
for _ in 1 2; do xdotool key --window "$win" ctrl+plus; sleep 0.2; done
sleep 0.5
import -window root "$out/5-editing.png"
# ZOOM_AT, a screen point (x y) in the editor view: Ctrl and two wheel notches there zoom in about it,
# one notch back out.
if [ -n "${ZOOM_AT:-}" ]; then
  read -r zx zy <<<"$ZOOM_AT"
  xdotool mousemove "$zx" "$zy" keydown ctrl click 4 click 4 click 5 keyup ctrl
  sleep 0.6
  import -window root "$out/5-wheel-zoom.png"
fi
if [ -n "${PENCIL_AT:-}" ] && [ -n "${STROKE_AT:-}" ]; then
  read -r px py <<<"$PENCIL_AT"
  xdotool mousemove "$px" "$py" click 1
  sleep 0.3
  read -r sx sy <<<"$STROKE_AT"
  xdotool mousemove "$sx" "$sy" mousedown 1
  for i in $(seq 1 30); do xdotool mousemove "$((sx + i * 6))" "$((sy + i * 3))"; done
  xdotool mouseup 1
  sleep 0.5
  import -window root "$out/6-pencil.png"
fi

# Copy Current Screen over a desktop that shows a picture of its own (a window behind ours): the window steps aside for the capture, which becomes the source picture.
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
/usr/bin/convert -size "${sw}x${sh}" gradient:'#1e5a8c-#9fd3c7' -fill '#f4c430' -stroke '#202020' -strokewidth 4 \
  -draw "circle 180,160 180,90" -fill white -stroke none -font DejaVu-Sans -pointsize 72 -draw "text 320,190 'Desktop'" "$work/desktop.png"
display -geometry +0+0 "$work/desktop.png" &
desktop=$!
sleep 1
xdotool windowraise "$win" 2>/dev/null || true
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" alt+e
sleep 0.4
xdotool key s
sleep 2.5
import -window root "$out/7-after-capture.png"
kill "$desktop" 2>/dev/null || true

# The window may have a new native window since it stepped aside for the capture.
win="$(xdotool search --onlyvisible --name 'Glyphsmith' | head -n 1)"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" ctrl+q || true
# Give the window a few seconds to close; a window that kept no focus is stopped.
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshots in $out"
