#!/usr/bin/env bash
# Runs every fuzz target for longer than the smoke run of ./test.sh.
# Usage: [FUZZ_JOBS=N] [FUZZ_TARGETS="a b"] bench/fuzz.sh [SECONDS_PER_TARGET]   (default 600; N targets at a time,
# default the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${1:-600}" exec scripts/fuzz-smoke.sh
