/*
 * Builds the world that dispatch timings run in and fills it with waiters, which are stepped for
 * one frame before they are handed out.
 */
#include "app/bench/dispatch_probes.h"

#include "app/registration.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/setup/engine_setup.h"

namespace app::probes {

void register_probe_types() {
  // A function-local static is initialised once per process, so repeated calls do not register
  // BenchWaiter again.
  static const bool done = [] {
    register_all_types();
    engine::registry().component<Waiter>("BenchWaiter").handler("Ping", &Waiter::Ping);
    return true;
  }();
  (void)done;
}

std::unique_ptr<engine::World> probe_world() {
  engine::log().set_echo(nullptr);
  register_probe_types();
  return engine::make_world({});
}

std::vector<Waiter*> started_waiters(engine::World& world, int count) {
  engine::Object& parent = world.create_object("Waiters");
  std::vector<Waiter*> waiters;
  for (int i = 0; i < count; ++i) {
    waiters.push_back(&world.create_object("W", &parent).add_component<Waiter>());
  }
  world.step(1.0f / 60.0f);
  return waiters;
}

}  // namespace app::probes
