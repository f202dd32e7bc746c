#!/usr/bin/env bash
# Builds and runs the statement list benchmark on SQLite and on a throw-away PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KORVA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_list
state=$(mktemp -d)
trap 'bash scripts/pg-cluster.sh stop "$state" >/dev/null' EXIT
bash scripts/pg-cluster.sh start "$state" >/dev/null
KORVA_PG_CONNINFO="$(cat "$state/conninfo")" "$build/bench/list/bench_list" "$@"
