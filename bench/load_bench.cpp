// Loading each scene of the build order from its files: a fresh content
// source (so every file is read, parsed and checked again), then the scene
// built and its start work run (created, enabled, started), as the protocol's
// `load` does. "Rebuild" builds it again from the documents already checked.
// The scene loaded before is unloaded outside the timing.
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app_world.h"
#include "app/default_paths.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/content_scene_source.h"

namespace {

using Clock = std::chrono::steady_clock;

void load_scene(benchmark::State& state, const std::string& scene, bool fresh_files) {
  engine::log().set_echo(nullptr);
  app::AppOptions options;
  options.headless = true;
  options.content_dir = app::default_content_dir();
  auto world = app::make_app_world(options);
  for (auto _ : state) {
    world->scenes().unload_everything();
    if (fresh_files) {
      world->scenes().set_source(std::make_unique<engine::ContentSceneSource>(options.content_dir));
    }
    const auto start = Clock::now();
    const bool loaded = world->scenes().load_now(scene);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!loaded) {
      state.SkipWithError("the scene did not load");
      return;
    }
  }
}

const bool registered = [] {
  engine::log().set_echo(nullptr);
  app::AppOptions options;
  options.content_dir = app::default_content_dir();
  auto world = app::make_app_world(options);
  const int scenes = world->scenes().build_count();
  for (int index = 0; index < scenes; ++index) {
    const std::string name = *world->scenes().name_at(index);
    for (const bool fresh : {true, false}) {
      benchmark::RegisterBenchmark(
          ((fresh ? "BM_SceneLoad/" : "BM_SceneRebuild/") + name).c_str(),
          [name, fresh](benchmark::State& state) { load_scene(state, name, fresh); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
