#!/usr/bin/env bash
# Builds every test (and the roadworks binary the protocol tests start) with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan, and runs the
# whole suite under them. Any sanitizer report stops the program at once, so
# the test that caused it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/lib/configure.sh

jobs="${ROADWORKS_JOBS:-$(nproc)}"
# -O1: the sanitizers compile at -O2 in twice the time, for little more found.
configure_build build-asan -C cmake/check-build.cmake -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DROADWORKS_BENCH=OFF -DROADWORKS_SANITIZE=address,undefined
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
