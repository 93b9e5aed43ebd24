#!/usr/bin/env bash
# Installs what the tests need, checks the layers, builds with the strict warnings as errors and
# runs every suite, runs the core suites again under AddressSanitizer and UndefinedBehaviorSanitizer
# and the batch suite under ThreadSanitizer, then fuzzes every decoder briefly. Each
# configuration is built once. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Compiler cache: a second checkout on the same machine reuses the objects of the first, since
# paths below the checkout are hashed relative to it.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export GS_CMAKE_LAUNCHER="${launcher[*]}"

echo "== Layers"
scripts/check-layers.sh

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_BUILD_TESTS=ON -DGS_STRICT=ON "${launcher[@]}"
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== Sanitizer build and core tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGS_SANITIZE=ON -DGS_BUILD_TESTS=ON "${launcher[@]}"
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs" -L core)

echo "== ThreadSanitizer build and the batch suite"
# Only what the batch suite needs: the ordered runner is the one concurrent piece of the core.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGS_TSAN=ON -DGS_BUILD_TESTS=ON \
  -DGS_BUILD_APP=OFF "${launcher[@]}"
cmake --build build-tsan -j"$jobs" --target test_wizard
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -L batch)

echo "== Fuzz targets, briefly"
scripts/fuzz-smoke.sh
echo "All tests passed."
