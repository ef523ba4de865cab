// One frame of each road and house level while its walkthrough is being
// played: each iteration plays the whole walkthrough with every World::step
// timed (logic and physics; nothing is drawn), and files each frame under
// what the walkthrough was doing then. The reported time is the median
// frame of the walkthrough; the counters give the median of the frames
// spent driving, operating a part (a control held) and in a cinematic, in
// microseconds, and how many frames each had.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/app_world.h"
#include "app/bench/bench_frames.h"
#include "app/default_paths.h"
#include "platform/core/log.h"

namespace {

void play_level(benchmark::State& state, const std::filesystem::path& file) {
  engine::log().set_echo(nullptr);
  app::AppOptions options;
  options.headless = true;
  options.content_dir = app::default_content_dir();
  auto world = app::make_app_world(options);
  const app::Walkthrough walkthrough = app::read_walkthrough_file(file);
  std::array<std::vector<double>, app::kFramePhases> frames;
  bool passed = true;
  for (auto _ : state) {
    const app::TimedWalkthrough timed = app::play_timed(*world, walkthrough);
    passed = passed && timed.outcome.passed;
    state.SetIterationTime(app::median_of(timed.all()));
    for (std::size_t phase = 0; phase < app::kFramePhases; ++phase) {
      frames[phase].insert(frames[phase].end(), timed.frames[phase].begin(),
                           timed.frames[phase].end());
    }
  }
  if (!passed) {
    state.SkipWithError("the walkthrough did not end as it expects");
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  for (std::size_t phase = 0; phase < app::kFramePhases; ++phase) {
    const std::string name = app::phase_name(static_cast<app::FramePhase>(phase));
    state.counters[name + "_us"] = app::median_of(frames[phase]) * 1e6;
    state.counters[name + "_frames"] = static_cast<double>(frames[phase].size()) / iterations;
  }
}

const bool registered = [] {
  for (const auto& file : app::level_walkthroughs(app::default_content_dir())) {
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + file.stem().string()).c_str(),
                                 [file](benchmark::State& state) { play_level(state, file); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(3);
  }
  return true;
}();

}  // namespace
