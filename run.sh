#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and runs glyphsmith with the arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_BUILD_TESTS=OFF > build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build --target glyphsmith -j"$(nproc)" || exit 1
exec build/glyphsmith "$@"
