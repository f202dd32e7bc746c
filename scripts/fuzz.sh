#!/usr/bin/env bash
# Builds the libFuzzer targets of the statement readers with clang (ASan + UBSan, from the same
# library targets as the module: KORVA_FUZZ) and runs each for a bounded time over the shared
# corpus and the sample files. Not part of the normal build.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
out=${KORVA_FUZZ_DIR:-build-fuzz}
corpus=${KORVA_CORPUS_DIR:-../shared/corpus}

CC=${CC_FUZZ:-clang} CXX=${CXX_FUZZ:-clang++} \
    cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_FUZZ=ON \
    -DKORVA_BUILD_TESTS=OFF -DKORVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz_ofx fuzz_fixed_width

run() { # target seed folders...
    local target=$1
    shift
    mkdir -p "$out/work-$target"
    echo "running $target for ${seconds}s"
    "$out/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$target-" \
        -max_len=65536 -print_final_stats=1 "$out/work-$target" "$@"
}
run fuzz_fixed_width "$corpus/cnab240" tests/data
run fuzz_ofx "$corpus/ofx" tests/data
echo "no crash, hang or sanitizer report"
