#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer (KORVA_SANITIZE) into
# build-sanitize/ and runs the whole test suite there, on SQLite and on a throw-away PostgreSQL
# cluster. A sanitizer report ends the test that made it, so a clean run is a passing run.
# Arguments go to ctest (e.g. -R korva_import_tests).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${KORVA_SANITIZE_BUILD_DIR:-build-sanitize}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_SANITIZE=ON \
    -DKORVA_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 1200 "$@"
