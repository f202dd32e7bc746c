#!/usr/bin/env bash
# Installs what is missing, builds the module and starts the host application on the embedded
# demo database (created on first use). Arguments are passed to korva-host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${KORVA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/host/korva-host" ]; then
    exec "$build/host/korva-host" "$@"
fi
echo "The module's libraries are built; the host application (korva-host) arrives with later work."
echo "Meanwhile, 'bash scripts/test.sh' runs the test suite."
