#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite on a display (a private
# Xvfb one when there is none), then the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the network input fuzzers for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
scripts/build.sh build
# The game's sounds go nowhere while testing, unless a test says otherwise.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
scripts/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs"

# Unoptimised: the sanitizers find the same faults, and it builds much faster.
scripts/build.sh build-sanitize -DZABBLO_SANITIZE=address,undefined -DZABBLO_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L unit

fuzz/run.sh build-fuzz "${ZABBLO_FUZZ_SECONDS:-20}"
