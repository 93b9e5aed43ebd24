#!/usr/bin/env bash
# Saves that cannot succeed: a full device, a read-only folder and a target that is a folder.
# Each must fail with a clear message and a failure status, leave the old file as it was and
# leave no temporary file behind. Needs root to mount small file systems; skipped otherwise.
# Usage: fault_saves.sh GLYPHSMITH
set -uo pipefail
glyphsmith="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
convert=/usr/bin/convert
work="$(mktemp -d)"
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
if [ "$(id -u)" != 0 ] || ! mkdir -p "$work/probe" || ! mount -t tmpfs -o size=64k tmpfs "$work/probe" 2>/dev/null; then
  echo "cannot mount a small file system here: skipped"
  exit 77  # reported to CTest as a skip
fi
mounts+=("$work/probe")
if [ ! -x "$convert" ]; then
  echo "ImageMagick missing: skipped"
  exit 77  # reported to CTest as a skip
fi
fail=0
expect() {  # description status expected-status stderr-file expected-text
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: exit $2, wanted $3"; cat "$4"; fail=1
  elif ! grep -q -- "$5" "$4"; then
    echo "FAIL: $1: no message '$5'"; cat "$4"; fail=1
  else
    echo "ok: $1"
  fi
}
unchanged() {  # description file reference
  if ! cmp -s "$2" "$3"; then echo "FAIL: $1: the old file changed"; fail=1; fi
  if ls "$(dirname "$2")" | grep -q '\.[A-Za-z0-9]\{6\}$'; then
    echo "FAIL: $1: a temporary file was left behind: $(ls "$(dirname "$2")")"; fail=1
  fi
}

"$convert" -size 300x300 plasma:fractal "$work/pic.png"
"$glyphsmith" --options-dir "$work/opts" make "$work/pic.png" -o "$work/old.ico" --formats 16-4 >/dev/null 2>&1
cp "$work/old.ico" "$work/reference.ico"

# A full device: a small file system filled up after the old icon was written.
full="$work/full"
mkdir -p "$full"
mount -t tmpfs -o size=256k tmpfs "$full" && mounts+=("$full")
cp "$work/old.ico" "$full/old.ico"
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
"$glyphsmith" --options-dir "$work/opts" make "$work/pic.png" -o "$full/old.ico" --formats all 2>"$work/err"
expect "make onto a full device" $? 1 "$work/err" "WriteIconToICOFile failed"
unchanged "make onto a full device" "$full/old.ico" "$work/reference.ico"
"$glyphsmith" --options-dir "$work/opts" to-icons "$work/pic.png" -d "$full" --size 128 --depth 32 2>"$work/err"
expect "to-icons onto a full device" $? 1 "$work/err" "Save icon failed"
"$glyphsmith" --options-dir "$full" to-icons "$work/pic.png" -d "$work/out" --save-options 2>"$work/err"
expect "option files onto a full device" $? 0 "$work/err" "could not all be saved"
"$glyphsmith" --options-dir "$work/opts" make "$work/pic.png" -o /dev/full --formats 16-4 2>"$work/err"
expect "make into /dev/full" $? 1 "$work/err" "WriteIconToICOFile failed"
[ -c /dev/full ] || { echo "FAIL: /dev/full is no longer a device"; fail=1; }

# A read-only folder.
ro="$work/ro"
mkdir -p "$ro"
mount -t tmpfs -o size=1m tmpfs "$ro" && mounts+=("$ro")
cp "$work/old.ico" "$ro/old.ico"
mount -o remount,ro "$ro"
"$glyphsmith" --options-dir "$work/opts" make "$work/pic.png" -o "$ro/old.ico" --formats all 2>"$work/err"
expect "make into a read-only folder" $? 1 "$work/err" "WriteIconToICOFile failed"
unchanged "make into a read-only folder" "$ro/old.ico" "$work/reference.ico"
"$glyphsmith" --options-dir "$work/opts" to-icons "$work/pic.png" -d "$ro" 2>"$work/err"
expect "to-icons into a read-only folder" $? 1 "$work/err" "Save icon failed"
"$glyphsmith" --options-dir "$ro" to-icons "$work/pic.png" -d "$work/out" --save-options 2>"$work/err"
expect "option files into a read-only folder" $? 0 "$work/err" "could not all be saved"
mkdir -p "$work/icons"
cp "$work/old.ico" "$work/icons/old.ico"
"$glyphsmith" --options-dir "$work/opts" to-images "$work/icons/old.ico" -d "$ro" --format png 2>"$work/err"
expect "to-images into a read-only folder" $? 1 "$work/err" "saved: 0"

# The target replaced by a folder.
mkdir -p "$work/dir.ico"
"$glyphsmith" --options-dir "$work/opts" make "$work/pic.png" -o "$work/dir.ico" --formats 16-4 2>"$work/err"
expect "make onto a folder" $? 1 "$work/err" "WriteIconToICOFile failed"
[ -d "$work/dir.ico" ] || { echo "FAIL: the folder was replaced"; fail=1; }

exit "$fail"
