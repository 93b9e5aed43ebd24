#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in
# build-fuzz and runs each for a short while on seed pictures. Exits non-zero when a target
# crashes, leaks, times out or cannot be built.
#   FUZZ_SECONDS   seconds per target; without it each target makes a fixed number of runs
#                  (FUZZ_RUNS, default 20000) from a fixed random seed, so a run is repeatable
#                  and a clean checkout gives the same verdict everywhere
#   CXX_FUZZ       the clang++ to use (default clang++-14, else clang++)
#   FUZZ_TARGETS   space-separated target names to run (default all), e.g. "fuzz_entity fuzz_decode_gif"
#   FUZZ_CPU_LIMIT CPU seconds one input may take (default 10)
#
# The verdict must not depend on how busy the machine is. Each run starts from an empty corpus
# and a fixed seed, so it tries the same inputs everywhere. An input is a timeout finding when it
# takes FUZZ_CPU_LIMIT seconds of CPU time, which other processes do not lengthen: libFuzzer
# only stops an input after six times that in wall-clock time, and such an input is then run
# again on its own and judged by the CPU time it used. A failing target's log tail and, when it
# is small, the offending input in base64 are printed, so a failure can be reproduced even when
# the build folder is gone.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${FUZZ_SECONDS:-}"
if [ -n "$seconds" ]; then
  limit=(-max_total_time="$seconds")
  span="${seconds}s each"
else
  limit=(-runs="${FUZZ_RUNS:-20000}" -seed=1)
  span="${FUZZ_RUNS:-20000} runs each"
fi
cxx="${CXX_FUZZ:-}"
if [ -z "$cxx" ]; then
  if command -v clang++-14 >/dev/null; then cxx=clang++-14; else cxx=clang++; fi
fi
build="$root/build-fuzz"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DGS_FUZZ=ON -DGS_BUILD_TESTS=ON -DGS_BUILD_APP=OFF ${GS_CMAKE_LAUNCHER:-} >/dev/null
nice cmake --build "$build" --target fuzz_all -j"$(nproc)"

# Seeds: small pictures of every kind written by ImageMagick when it is installed, plus the ones
# kept in the repository.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{bmp,gif,jpeg,png,ico,tiff,tga,pcx,wbmp,wmf,webp,svg,pe}
convert=/usr/bin/convert
# No dates in the pictures ImageMagick writes, so the seeds, and the verdict, are the same on every run.
export SOURCE_DATE_EPOCH=0
if [ -x "$convert" ]; then
  src="$seeds/src.png"
  "$convert" -size 12x9 gradient:red-blue \( -size 12x9 gradient:white-black -rotate 90 -resize 12x9! \) \
    -compose multiply -composite "$src"
  "$convert" "$src" -alpha set -channel A -evaluate set 60% +channel "$seeds/alpha.png"
  "$convert" "$src" -type Palette -colors 2 "BMP3:$seeds/bmp/p1.bmp"
  "$convert" "$src" -type Palette -colors 16 "BMP3:$seeds/bmp/p4.bmp"
  "$convert" "$src" -type Palette -colors 40 -compress RLE "BMP3:$seeds/bmp/rle8.bmp"
  "$convert" "$src" -type TrueColor "BMP3:$seeds/bmp/t24.bmp"
  "$convert" "$seeds/alpha.png" "BMP:$seeds/bmp/t32.bmp"
  "$convert" "$src" -define bmp:subtype=RGB565 "BMP:$seeds/bmp/t16.bmp"
  "$convert" "$src" "$seeds/gif/a.gif"
  "$convert" -delay 10 "$src" -flip "$src" "$seeds/gif/anim.gif"
  "$convert" "$src" -quality 60 "$seeds/jpeg/c.jpg"
  "$convert" "$src" -colorspace Gray "$seeds/jpeg/g.jpg"
  "$convert" "$src" -interlace JPEG "$seeds/jpeg/p.jpg"
  "$convert" "$src" -colors 8 "PNG8:$seeds/png/p.png"
  "$convert" "$src" -colorspace Gray -depth 16 "$seeds/png/g16.png"
  "$convert" "$seeds/alpha.png" "PNG32:$seeds/png/a.png"
  "$convert" "$src" -interlace PNG "$seeds/png/i.png"
  "$convert" "$seeds/alpha.png" "$seeds/ico/a.ico"
  "$convert" "$src" -colors 16 "$seeds/ico/p.ico"
  "$convert" "$src" -compress LZW "$seeds/tiff/rgb.tif"
  "$convert" "$src" "$seeds/alpha.png" -compress None "$seeds/tiff/pages.tif"
  "$convert" "$src" -type Palette -colors 16 "$seeds/tiff/pal.tif"
  "$convert" "$src" -compress RLE "$seeds/tga/rle.tga"
  "$convert" "$src" -type Palette -colors 30 "$seeds/tga/pal.tga"
  "$convert" "$src" "$seeds/pcx/c.pcx"
  "$convert" "$src" -type Palette -colors 20 "$seeds/pcx/p.pcx"
  "$convert" "$src" -monochrome "$seeds/wbmp/m.wbmp"
  "$convert" "$src" -define webp:lossless=true "$seeds/webp/lossless.webp"
  "$convert" "$seeds/alpha.png" -quality 50 "$seeds/webp/alpha.webp"
  "$convert" -delay 10 "$src" -flip "$src" -define webp:lossless=true "$seeds/webp/anim.webp"
  rm -f "$src" "$seeds/alpha.png"
fi
# A 32-bit program holding two icon groups, when the MinGW-w64 tools are installed (a 64-bit one
# is kept in the repository).
mingw=/usr/bin/i686-w64-mingw32-
if [ -x "${mingw}windres" ] && [ -x /usr/bin/cpp ] && [ -f "$seeds/ico/p.ico" ]; then
  work="$seeds/pe-build"
  mkdir -p "$work"
  cp "$seeds/ico/p.ico" "$work/p.ico"
  printf '1 ICON "p.ico"\nAPP ICON "p.ico"\n' > "$work/p.rc"
  printf '.globl start\nstart:\n ret\n' > "$work/stub.s"
  (cd "$work" && "${mingw}windres" --preprocessor=/usr/bin/cpp -i p.rc -o p.o && "${mingw}as" stub.s -o stub.o &&
    "${mingw}ld" -e start --file-alignment 16 --section-alignment 16 -s stub.o p.o -o "$seeds/pe/p32.exe") ||
    echo "(no 32-bit program seed: the MinGW-w64 tools failed)"
  rm -rf "$work"
fi
for dir in tests/data/fuzz-seeds/*/; do
  kind="$(basename "$dir")"
  cp "$dir"* "$seeds/$kind/" 2>/dev/null || true
done
mkdir -p "$seeds/icoreader"
cp "$seeds"/ico/* "$seeds/icoreader/" 2>/dev/null || true
# A PNG picture named as an icon is read as an icon of that one image.
cp "$seeds/alpha.png" "$seeds/icoreader/picture.ico" 2>/dev/null || true
# Option files and stored entities in their real layouts.
mkdir -p "$seeds/options" "$seeds/entity"
/usr/bin/python3 - "$seeds" <<'PY'
import struct, sys
d = sys.argv[1]
def put(name, data):
    open(d + "/" + name, "wb").write(data)
put("options/mode.dat", struct.pack("<i", 1))
put("options/input.dat", struct.pack("<ii", 0, 2) + bytes([5]) + b"/a.png" [:5] + b"\xff" + struct.pack("<H", 6) + b"/b.gif")
put("options/icon.dat", struct.pack("<12i", 0, 1, 0, 1, 0, 48, 48, 1, 2, 0xFFFFFF, 0, 1))
put("options/image.dat", struct.pack("<10i", 1, 1, 0, 1, 0, 0, 1, 0, 0, 0xFFFFFF))
put("options/path.dat", bytes([4]) + b"/tmp")
put("options/iconoption.data", struct.pack("<18i", *([1, 0] * 9)))
base = struct.pack("<3i", 0x0000FF, 0, 1)
pt = lambda x, y: struct.pack("<dd", x, y)
put("entity/line", bytes([0, 0]) + base + pt(1, 1) + pt(20, 15))
put("entity/rect", bytes([1, 1]) + base + pt(2, 2) + pt(18, 12))
put("entity/arc", bytes([3, 0]) + base + pt(10, 10) + pt(18, 10) + pt(10, 18))
put("entity/spray", bytes([9, 1]) + base + pt(0, 0) + pt(10, 10))
put("entity/section", bytes([10, 0]) + base + pt(0, 0) + pt(5, 5))
PY

artifacts="$build/artifacts"
rm -rf "$artifacts" "$build/corpus"
mkdir -p "$artifacts"
cpuLimit="${FUZZ_CPU_LIMIT:-10}"
wallLimit=$((cpuLimit * 6))
# Each target runs as a job of its own, FUZZ_JOBS at a time; a target reports into
# its own log and a status file, read once all have ended. FUZZ_JOBS defaults to the cores.
jobs="${FUZZ_JOBS:-$(nproc)}"
run() {
  local target="$1" seedDir="$2"
  local work="$build/corpus/$target"
  mkdir -p "$work"
  local ok=1 start
  start="$(date +%s.%N)"
  # A single allocation above 1 GiB is a finding; the whole process may grow further, since the
  # sanitizer's allocator keeps freed memory of the many differently sized pictures it decodes.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=64:allocator_release_to_os_interval_ms=500 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    "$build/tests/fuzz/$target" "${limit[@]}" -timeout="$wallLimit" -rss_limit_mb=6144 -malloc_limit_mb=1024 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$work" "$seedDir" \
    >"$build/$target.log" 2>&1 || ok=0
  echo "$ok" > "$build/$target.status"
  echo "$start $(date +%s.%N)" > "$build/$target.span"
}
# The slowest targets first, so that they do not run alone at the end.
targets=("fuzz_entity:$seeds/entity")
for kind in gif svg webp jpeg bmp tiff ico tga pcx wbmp wmf png; do
  targets+=("fuzz_decode_$kind:$seeds/$kind")
done
targets+=("fuzz_ico_check:$seeds/icoreader" "fuzz_ico_reader:$seeds/icoreader" "fuzz_pe_icons:$seeds/pe" "fuzz_option_files:$seeds/options")
if [ -n "${FUZZ_TARGETS:-}" ]; then
  chosen=()
  for t in "${targets[@]}"; do
    case " $FUZZ_TARGETS " in *" ${t%%:*} "*) chosen+=("$t") ;; esac
  done
  [ "${#chosen[@]}" -gt 0 ] || { echo "no fuzz target matches FUZZ_TARGETS=$FUZZ_TARGETS" >&2; exit 2; }
  targets=("${chosen[@]}")
fi
echo "== ${#targets[@]} fuzz targets, $span, $jobs at a time"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "${t%%:*}" "${t#*:}" &
done
wait
# CPU seconds (user + system) one input takes when run alone; empty when it did not finish
# within the wall-clock limit.
cpuSecondsOf() {
  local target="$1" input="$2" out
  out="$( { TIMEFORMAT='%U %S'; time ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
      timeout "$wallLimit" "$build/tests/fuzz/$target" -rss_limit_mb=6144 -malloc_limit_mb=1024 "$input" \
      >/dev/null 2>&1; } 2>&1 )" || return 0
  awk '{ printf "%.2f", $1 + $2 }' <<<"$out"
}

showInput() {
  local input="$1" size
  size="$(stat -c %s "$input")"
  echo "  input $(basename "$input") ($size bytes)"
  if [ "$size" -le 4096 ]; then
    echo "  base64 (decode with: base64 -d > input):"
    base64 -w 76 "$input" | sed 's/^/    /'
  fi
}

status=0
for t in "${targets[@]}"; do
  target="${t%%:*}"
  runs="$(grep -m1 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}')"
  rate="$(awk -v n="${runs:-0}" '{ t = $2 - $1; printf "%.0f", (t > 0 ? n / t : 0) }' "$build/$target.span" 2>/dev/null)"
  if [ "$(cat "$build/$target.status" 2>/dev/null)" = 1 ]; then
    echo "ok $target: ${runs:-?} inputs, ${rate:-?} per second"
    continue
  fi
  # A timeout counts only when the input is slow in CPU time, not because the machine was busy.
  slowInput="$(ls "$artifacts/$target-timeout-"* 2>/dev/null | head -n1 || true)"
  if [ -n "$slowInput" ] && grep -q 'ERROR: libFuzzer: timeout' "$build/$target.log"; then
    cpu="$(cpuSecondsOf "$target" "$slowInput")"
    if [ -n "$cpu" ] && awk -v c="$cpu" -v l="$cpuLimit" 'BEGIN { exit !(c < l) }'; then
      echo "ok $target: an input passed ${wallLimit}s of wall-clock time on a busy machine but takes ${cpu}s of CPU time (limit ${cpuLimit}s); ${runs:-?} inputs before it"
      showInput "$slowInput"
      continue
    fi
    echo "FAILED $target: an input takes ${cpu:+${cpu}s of CPU time}${cpu:-more than ${wallLimit}s or fails when run alone} (limit ${cpuLimit}s)"
  else
    echo "FAILED $target: see $build/$target.log and $artifacts"
  fi
  tail -n 30 "$build/$target.log"
  for input in "$artifacts/$target-"*; do
    [ -f "$input" ] && showInput "$input"
  done
  status=1
done
exit "$status"
