/*
 * Times single costs of the engine apart from whole walkthroughs: the dispatch of frame hooks,
 * sequences, delayed calls, one protocol command and scene loading. Each measurement builds its
 * own world, so none depends on another having run before it. The work is repeated for many rounds
 * and the median is returned, which a few slow rounds hardly move.
 */
#include "app/bench/bench_probes.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "app/app_world.h"
#include "app/bench/bench_frames.h"
#include "app/bench/dispatch_probes.h"
#include "app/protocol/protocol_session.h"
#include "app/registration.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/sequence/sequence.h"
#include "platform/setup/engine_setup.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

/// Median seconds of `rounds` runs of `work`, after one untimed run.
double median_seconds(int rounds, const std::function<void()>& work) {
  // This extra run lets caches and buffers settle; it means that work is called rounds + 1 times.
  work();
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(rounds));
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return median_of(std::move(times));
}

/// Hidden from the optimiser, so that a call stays a virtual call.
template <class T>
T* opaque(T* pointer) {
  // Emits no instruction but declares the pointer as read and changed, so the compiler must forget
  // which object it points to.
  asm volatile("" : "+r"(pointer));
  return pointer;
}

}  // namespace

DispatchFigures measure_dispatch(int components) {
  // Odd, so that the median is a true middle value with 150 rounds on either side.
  constexpr int kRounds = 301;
  DispatchFigures figures;
  figures.components = components;
  auto world = probes::probe_world();
  engine::Object& parent = world->create_object("Adders");
  std::vector<engine::Component*> adders;
  for (int i = 0; i < components; ++i) {
    adders.push_back(&world->create_object("A", &parent).add_component<probes::Adder>());
  }
  // Keeps any one-time work of the first frame out of the figures.
  world->step(1.0f / 60.0f);
  figures.frame = median_seconds(kRounds, [&] { world->step(1.0f / 60.0f); });
  // Calls the hooks without the world, so the gap to figures.frame is what World::step adds.
  figures.bare_same_components = median_seconds(kRounds, [&] {
    for (engine::Component* adder : adders) {
      opaque(adder)->on_frame();
    }
  });
  std::vector<std::unique_ptr<probes::TinyHook>> tiny;
  for (int i = 0; i < components; ++i) {
    tiny.push_back(std::make_unique<probes::TinyAdder>());
  }
  figures.bare_tiny_objects = median_seconds(kRounds, [&] {
    for (const auto& hook : tiny) {
      opaque(hook.get())->on_frame();
    }
  });
  auto empty = probes::probe_world();
  // An empty frame is very short, so it gets ten times the rounds.
  figures.empty_frame = median_seconds(kRounds * 10, [&] { empty->step(1.0f / 60.0f); });
  return figures;
}

double measure_sequences(int count) {
  auto world = probes::probe_world();
  const auto waiters = probes::started_waiters(*world, count);
  return median_seconds(51, [&] {
    for (probes::Waiter* waiter : waiters) {
      waiter->start_sequence(waiter->wait_one_frame());
    }
    // Both steps belong to the round: the sequences wait one frame, and unfinished ones would pile
    // up into the next round.
    world->step(1.0f / 60.0f);
    world->step(1.0f / 60.0f);
  });
}

double measure_delayed_calls(int count) {
  auto world = probes::probe_world();
  const auto waiters = probes::started_waiters(*world, count);
  return median_seconds(51, [&] {
    for (probes::Waiter* waiter : waiters) {
      waiter->call_later("Ping", 0.0f);
    }
    world->step(1.0f / 60.0f);
  });
}

double measure_protocol_round_trip(const std::filesystem::path& content_dir) {
  // Keeps the printing of log lines out of the timing; the echo stays off after the return.
  engine::log().set_echo(nullptr);
  AppOptions options;
  options.headless = true;
  options.content_dir = content_dir;
  auto world = make_app_world(options);
  ProtocolSession session(*world);
  session.answer(R"({"cmd": "load", "scene": "GamePlay"})");
  std::size_t written = 0;
  const double seconds = median_seconds(2001, [&] {
    const auto answer =
        session.answer(R"({"cmd": "get", "path": "GP_Manager.Complete_Panel.activeInHierarchy"})");
    written += answer_line(*answer).size();
  });
  // Uses the summed sizes, so that the compiler cannot treat the answers as unneeded; the low bit
  // alone fits any int.
  probes::sink += static_cast<int>(written & 1u);
  return seconds;
}

std::vector<SceneLoadFigure> measure_scene_loads(const std::filesystem::path& content_dir) {
  engine::log().set_echo(nullptr);
  AppOptions options;
  options.headless = true;
  options.content_dir = content_dir;
  auto world = make_app_world(options);
  std::vector<SceneLoadFigure> figures;
  for (int index = 0; index < world->scenes().build_count(); ++index) {
    SceneLoadFigure figure;
    figure.scene = *world->scenes().name_at(index);
    std::vector<double> times;
    std::vector<double> again;
    for (int round = 0; round < 11; ++round) {
      // Unloading and the change of source happen before the clock starts. The new source has read
      // nothing yet, so the first load includes the files; the second load uses the same source
      // and does not.
      world->scenes().unload_everything();
      world->scenes().set_source(std::make_unique<engine::ContentSceneSource>(content_dir));
      auto start = Clock::now();
      world->scenes().load_now(figure.scene);
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      world->scenes().unload_everything();
      start = Clock::now();
      world->scenes().load_now(figure.scene);
      again.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    figure.seconds = median_of(std::move(times));
    figure.again_seconds = median_of(std::move(again));
    figures.push_back(std::move(figure));
  }
  world->scenes().unload_everything();
  return figures;
}

}  // namespace app
