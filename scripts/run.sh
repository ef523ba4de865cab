#!/usr/bin/env bash
# Builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DROADWORKS_TESTS=OFF -DROADWORKS_BENCH=OFF >/dev/null
cmake --build build --target roadworks -j"$(nproc)"
exec build/src/app/roadworks "$@"
