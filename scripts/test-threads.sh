#!/usr/bin/env bash
# Builds the tests of everything that runs a thread of its own (the ad network's
# callback thread, the analytics stand-in, the log and the main-thread queue
# they post to, and the scenes, levels and walkthroughs that run them with the
# game) with ThreadSanitizer in build-tsan, and runs them. A data race report
# fails the run. test_robustness_threads drives each of them from several
# threads at once. Scene loads in the background run on the main thread; their
# suites are here because the game's ads run alongside them. test_platform_audio_output
# plays sound on SDL's dummy device, whose thread mixes while ours plays.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/lib/configure.sh

jobs="${ROADWORKS_JOBS:-$(nproc)}"
suites=(test_robustness_threads test_ads test_platform_ads_sdk test_platform_analytics_sdk
  test_platform_core test_platform_media test_start_up test_menu test_road_levels test_house_levels
  test_app test_platform_audio_output)
# -O1: the sanitizers compile at -O2 in twice the time, for little more found.
configure_build build-tsan -C cmake/check-build.cmake -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DROADWORKS_BENCH=OFF -DROADWORKS_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target "${suites[@]}"

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=0:second_deadlock_stack=1"
# The suites run side by side, $jobs at a time, each into its own log; a
# suite that fails prints its log and fails the script once the others end.
mkdir -p build-tsan/logs
run_suite() {
  local log="build-tsan/logs/$1.log"
  if (cd build-tsan/tests && "./$1" --gtest_brief=1) >"$log" 2>&1; then
    echo "threads: $1 passed"
  else
    cat "$log"
    echo "threads: $1 FAILED (log: $log)"
    return 1
  fi
}
failed=0
running=0
for suite in "${suites[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_suite "$suite" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
