#!/usr/bin/env bash
# Builds the libFuzzer targets of the statement readers with clang (ASan + UBSan) and runs each
# for a bounded time over the shared corpus and the sample files. Not part of the normal build.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
out=${KORVA_FUZZ_DIR:-build-fuzz}
corpus=../shared/corpus
mkdir -p "$out"

cxx=${CXX_FUZZ:-clang++}
moc=$(qtpaths6 --query QT_HOST_LIBEXECS 2>/dev/null || echo /usr/lib/qt6/libexec)/moc
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I. $(pkg-config --cflags Qt6Core))
sources=(import/LineReader.cpp import/TextCodec.cpp import/StatementError.cpp
         import/FixedWidthReader.cpp import/BankOfxReader.cpp import/OfxRules.cpp
         platform/core/Money.cpp)

"$moc" import/BankOfxReader.h -o "$out/moc_BankOfxReader.cpp"

build() { # target source
    echo "building $1"
    "$cxx" "${flags[@]}" "$2" "${sources[@]}" "$out/moc_BankOfxReader.cpp" \
        $(pkg-config --libs Qt6Core) -o "$out/$1"
}
build fuzz_fixed_width fuzz/FixedWidthFuzz.cpp
build fuzz_ofx fuzz/OfxFuzz.cpp

run() { # target seed folders...
    local target=$1
    shift
    mkdir -p "$out/work-$target"
    echo "running $target for ${seconds}s"
    "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$target-" \
        -max_len=65536 -print_final_stats=1 "$out/work-$target" "$@"
}
run fuzz_fixed_width "$corpus/cnab240" tests/data
run fuzz_ofx "$corpus/ofx" tests/data
echo "no crash, hang or sanitizer report"
