#!/usr/bin/env bash
# Start to the first painted window, under a virtual X server: the program leaves as soon as its
# main window has been painted (GLYPHSMITH_EXIT_AFTER_PAINT), so the whole process's wall time is
# the start-up. Prints every run and the median.
# Usage: bench/window_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
runs="${2:-11}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$runs"
fi
options="$(mktemp -d)"
trap 'rm -rf "$options"' EXIT
times=()
GLYPHSMITH_EXIT_AFTER_PAINT=1 QT_QPA_PLATFORM=xcb "$build/glyphsmith" --options-dir "$options" >/dev/null 2>&1  # warm-up
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  GLYPHSMITH_EXIT_AFTER_PAINT=1 QT_QPA_PLATFORM=xcb "$build/glyphsmith" --options-dir "$options" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=("$(( (end - start) / 1000000 ))")
done
echo "start to first paint (ms): ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
