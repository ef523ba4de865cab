// The soak (tests/robustness/soak/soak_run.h) with its figures: 1,000 scene
// loads and 100 full levels in one process, after a warm-up round. Reports the
// resident memory before and after, freed memory handed back to the system
// first, so that growth shows as the `rss_growth_mb` counter.
// Run: build/bench/soak_bench

#include <benchmark/benchmark.h>

#include "robustness/soak/soak_run.h"

namespace {

void BM_Soak(benchmark::State& state) {
  soak::Soak soak;
  for (auto _ : state) {
    // A warm-up round fills caches (checked scene files, pools) first.
    if (!soak.run(30, 25)) {
      state.SkipWithError("the warm-up round failed");
      return;
    }
    const double before = soak::resident_mb();
    if (!soak.run(soak::kSceneLoads, soak::kLevels)) {
      state.SkipWithError("the soak failed");
      return;
    }
    const double after = soak::resident_mb();
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = after;
    state.counters["rss_growth_mb"] = after - before;
  }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
