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
# The list is measured as an accountant reads it, through the statements' row security.
conninfo=$(cat "$state/conninfo")
sock=$(sed 's/.*host=\([^ ]*\).*/\1/' <<<"$conninfo")
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); else as_pg=(); fi
"${as_pg[@]}" psql -X -q -h "$sock" -U postgres -d postgres -c "CREATE ROLE korva_bench LOGIN"
KORVA_PG_CONNINFO="$conninfo" KORVA_PG_USER=korva_bench "$build/bench/list/bench_list" "$@"
