// One automation-protocol round trip: a command line parsed, carried out
// over the loaded "GamePlay" scene, and its answer written as a line.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app_world.h"
#include "app/default_paths.h"
#include "app/protocol/protocol_session.h"
#include "app/walkthrough/walkthrough_command.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace {

// The line must not be blank, since a blank one gets no answer and the loop dereferences the
// answer unchecked.
void round_trip(benchmark::State& state, const char* line) {
  engine::log().set_echo(nullptr);
  app::AppOptions options;
  options.headless = true;
  options.content_dir = app::default_content_dir();
  auto world = app::make_app_world(options);
  app::ProtocolSession session(*world, app::make_automation_commands());
  // Loaded through the same session but ahead of the timed loop, so the scene's loading cost stays
  // out of the result.
  session.answer(R"({"cmd": "load", "scene": "GamePlay"})");
  std::size_t written = 0;
  for (auto _ : state) {
    const auto answer = session.answer(line);
    const std::string text = app::answer_line(*answer);
    written += text.size();
  }
  // Using the summed lengths keeps the optimiser from discarding the answer text as unused work.
  benchmark::DoNotOptimize(written);
}

void BM_ProtocolGet(benchmark::State& state) {
  round_trip(state, R"({"cmd": "get", "path": "GP_Manager.Complete_Panel.activeInHierarchy"})");
}
BENCHMARK(BM_ProtocolGet);

// The world is shared by all iterations, so each step starts from the state the previous one left.
void BM_ProtocolStepOneFrame(benchmark::State& state) {
  round_trip(state, R"({"cmd": "step"})");
}
BENCHMARK(BM_ProtocolStepOneFrame);

}  // namespace
