// Cost of one frame against the number of live and of inactive components:
// the second should not matter.
#include <benchmark/benchmark.h>

#include "app/registration.h"
#include "platform/core/log.h"
#include "platform/setup/engine_setup.h"

namespace {

// Builds a world of small rotating components under one active and one inactive parent, then times
// single frames while one of the two counts grows and the other stays fixed.
class Spinner : public engine::Component {
 public:
  void on_frame() override { object().rotate({0.0f, 1.0f, 0.0f}); }
};

void build(engine::World& world, int live, int inactive) {
  engine::Object& awake = world.create_object("Awake");
  engine::Object& asleep = world.create_object("Asleep");
  // Switched off before its children exist, so the spinners added below are inactive through their
  // parent from the start.
  asleep.set_active(false);
  for (int i = 0; i < live; ++i) {
    world.create_object("L", &awake).add_component<Spinner>();
  }
  for (int i = 0; i < inactive; ++i) {
    world.create_object("S", &asleep).add_component<Spinner>();
  }
}

void BM_FrameByLiveComponents(benchmark::State& state) {
  engine::log().set_echo(nullptr);
  auto world = engine::make_world({});
  build(*world, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) {
    world->step(1.0f / 60.0f);
  }
}
// The run with 0 gives the cost of a frame holding just the two parents.
BENCHMARK(BM_FrameByLiveComponents)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameByInactiveComponents(benchmark::State& state) {
  engine::log().set_echo(nullptr);
  auto world = engine::make_world({});
  // The live count stays at 100, so with 10000 the world holds 10,100 spinners and still rotates
  // 100.
  build(*world, 100, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world->step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameByInactiveComponents)->Arg(0)->Arg(1000)->Arg(10000);

}  // namespace
