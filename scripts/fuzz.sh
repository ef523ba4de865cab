#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang in build-fuzz and
# runs each for its share of FUZZ_SECONDS (default 60, in all), starting from
# its seed corpus in fuzz/corpus/<target>/. A crash, a sanitizer report or a
# timeout fails the script; the input that caused it is kept in
# build-fuzz/artifacts/ and its path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/lib/configure.sh

total_seconds="${FUZZ_SECONDS:-60}"
jobs="${ROADWORKS_JOBS:-$(nproc)}"

targets=()
for src in fuzz/*_fuzz.cpp; do
  [ -e "$src" ] || continue
  name="$(basename "$src" .cpp)"
  targets+=("$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz/*_fuzz.cpp targets"
  exit 0
fi

# Only the libraries the targets need are built; tests and benchmarks are off.
# -O1 and line tables, as in the sanitizer builds: half the compile time.
configure_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DROADWORKS_WERROR=ON -DROADWORKS_TESTS=OFF -DROADWORKS_BENCH=OFF \
  -DROADWORKS_FUZZ=ON -DROADWORKS_SANITIZE=address,undefined
cmake --build build-fuzz --target fuzz_targets -j"$jobs"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

per_target=$(( total_seconds / ${#targets[@]} ))
if [ "$per_target" -lt 1 ]; then
  per_target=1
fi
mkdir -p build-fuzz/artifacts build-fuzz/logs
for name in "${targets[@]}"; do
  seeds="fuzz/corpus/$name"
  # New inputs go to a scratch corpus; the committed seeds are only read.
  scratch="build-fuzz/corpus/$name"
  mkdir -p "$scratch"
  corpora=("$scratch")
  if [ -d "$seeds" ]; then
    corpora+=("$seeds")
  else
    echo "fuzz: $name has no seed corpus in $seeds; starting from nothing"
  fi
  log="build-fuzz/logs/$name.log"
  echo "fuzz: $name for ${per_target} s (output in $log)"
  # libFuzzer prints a line per new input; the log keeps them, CI shows the
  # summary, or the end of the log with the report when something was found.
  if ! "build-fuzz/fuzz/$name" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name-" "${corpora[@]}" \
    >"$log" 2>&1; then
    tail -n 150 "$log"
    echo "fuzz: $name FAILED; the input is in build-fuzz/artifacts/ (replay:" \
      "build-fuzz/fuzz/$name <file>)"
    exit 1
  fi
  grep -E '^(Done|stat::)' "$log" | sed "s/^/fuzz: $name: /"
done
echo "fuzz: every target ran without a crash"
