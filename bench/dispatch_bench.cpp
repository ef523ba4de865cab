// What the frame loop costs per component against bare loops of the same
// virtual calls, and what scheduling a timed sequence or a delayed call costs.
//
// Two floors for BM_FrameWithTrivialHooks (10,000 live components, one
// World::step):
// - BM_BareLoopOverSameComponents: a plain loop over the very components
//   the world holds, one virtual on_frame call each. Same objects, same
//   memory, same calls: the difference is what the engine's loop and the
//   rest of the frame add. This is the comparison the dispatch budget is for.
// - BM_BareVirtualLoop: the same calls on tiny objects allocated one after
//   another, which all sit in the first-level cache; what the calls cost
//   when memory costs nothing.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bench/dispatch_probes.h"
#include "platform/sequence/sequence.h"

namespace {

constexpr int kComponents = 10'000;

using app::probes::Adder;
using app::probes::TinyAdder;
using app::probes::TinyHook;
using app::probes::Waiter;

std::unique_ptr<engine::World> quiet_world() {
  return app::probes::probe_world();
}

std::vector<Waiter*> started_waiters(engine::World& world) {
  return app::probes::started_waiters(world, kComponents);
}

void BM_FrameWithTrivialHooks(benchmark::State& state) {
  auto world = quiet_world();
  engine::Object& parent = world->create_object("Adders");
  for (int i = 0; i < kComponents; ++i) {
    world->create_object("A", &parent).add_component<Adder>();
  }
  world->step(1.0f / 60.0f);  // starts every component
  for (auto _ : state) {
    world->step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameWithTrivialHooks);

void BM_BareLoopOverSameComponents(benchmark::State& state) {
  auto world = quiet_world();
  engine::Object& parent = world->create_object("Adders");
  std::vector<engine::Component*> components;
  for (int i = 0; i < kComponents; ++i) {
    components.push_back(&world->create_object("A", &parent).add_component<Adder>());
  }
  world->step(1.0f / 60.0f);
  for (auto _ : state) {
    for (engine::Component* component : components) {
      benchmark::DoNotOptimize(component);
      component->on_frame();
    }
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareLoopOverSameComponents);

// One frame with no components at all: the frame's fixed cost (time,
// services, an empty physics step most frames, scene manager).
void BM_EmptyFrame(benchmark::State& state) {
  auto world = quiet_world();
  world->step(1.0f / 60.0f);
  for (auto _ : state) {
    world->step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_EmptyFrame);

void BM_BareVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<TinyHook>> hooks;
  for (int i = 0; i < kComponents; ++i) {
    hooks.push_back(std::make_unique<TinyAdder>());
  }
  for (auto _ : state) {
    for (const auto& hook : hooks) {
      // Hidden from the optimiser, so the call stays a virtual call, as in the frame loop.
      TinyHook* target = hook.get();
      benchmark::DoNotOptimize(target);
      target->on_frame();
    }
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareVirtualLoop);

// Each iteration: every waiter starts a sequence that waits one frame, and two
// frames run it to its end.
void BM_SequenceStartedAndResumed(benchmark::State& state) {
  auto world = quiet_world();
  const std::vector<Waiter*> waiters = started_waiters(*world);
  for (auto _ : state) {
    for (Waiter* waiter : waiters) {
      waiter->start_sequence(waiter->wait_one_frame());
    }
    world->step(1.0f / 60.0f);
    world->step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_SequenceStartedAndResumed);

// Each iteration: every waiter schedules a handler call for the next frame,
// and one frame runs them all.
void BM_DelayedCallScheduledAndRun(benchmark::State& state) {
  auto world = quiet_world();
  const std::vector<Waiter*> waiters = started_waiters(*world);
  for (auto _ : state) {
    for (Waiter* waiter : waiters) {
      waiter->call_later("Ping", 0.0f);
    }
    world->step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_DelayedCallScheduledAndRun);

}  // namespace
