#!/usr/bin/env bash
# Installs what the tests need, builds, runs every suite, then runs the core suites again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== Layers"
scripts/check-layers.sh

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_BUILD_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== Sanitizer build and core tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGS_SANITIZE=ON -DGS_BUILD_TESTS=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs" -L core)

if [ -x scripts/fuzz-smoke.sh ]; then
  echo "== Fuzz targets, briefly"
  scripts/fuzz-smoke.sh
fi
echo "All tests passed."
