#!/bin/sh
# Builds the fuzz targets with clang into the given folder and runs each for a bounded time.
# Usage: fuzz/run.sh <build folder> [seconds per target, default 60]
# New inputs go to <build folder>/fuzz-corpus, crashes to <build folder>/fuzz-artifacts; the
# seed corpus under fuzz/corpus is only read.
set -eu

build=${1:?usage: fuzz/run.sh <build folder> [seconds per target]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
targets="fuzz_wire_frames fuzz_discovery_datagrams fuzz_net_message"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZABBLO_FUZZ=ON -DZABBLO_TESTS=OFF -DZABBLO_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target $targets

status=0
mkdir -p "$build/fuzz-artifacts"
for target in $targets; do
    work="$build/fuzz-corpus/$target"
    mkdir -p "$work"
    echo "== $target for $seconds s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" "$work" "$here/corpus/$target"; then
        echo "== $target FOUND A PROBLEM (see $build/fuzz-artifacts)"
        status=1
    fi
done
exit $status
