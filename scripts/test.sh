#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/lib/configure.sh
jobs="${ROADWORKS_JOBS:-$(nproc)}"
configure_build build-test -C cmake/check-build.cmake
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
