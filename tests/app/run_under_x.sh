#!/usr/bin/env bash
# Runs a window suite that needs a real X server (the clipboard shared with other programs, the
# screen) on a virtual one; exit status 77 (skipped) where there is none to start.
set -u
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x800x24" "$@"
