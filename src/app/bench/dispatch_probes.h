#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world/world.h"
#include "platform/sequence/sequence.h"

/// The components the dispatch figures are taken with, shared by `--bench`
/// and the dispatch benchmark so that both measure the same work.
namespace app::probes {

/// Counts every hook call, so the optimiser cannot drop the calls.
inline int sink = 0;

/// A frame hook that adds one to an integer.
class Adder : public engine::Component {
 public:
  void on_frame() override { ++sink; }
};

/// The same work behind a plain virtual call, on an object of no engine type.
struct TinyHook {
  virtual ~TinyHook() = default;
  virtual void on_frame() = 0;
};
struct TinyAdder : TinyHook {
  void on_frame() override { ++sink; }
};

/// A handler for delayed calls and a sequence that waits one frame.
class Waiter : public engine::Component {
 public:
  void Ping() { ++sink; }
  engine::Sequence wait_one_frame() {
    co_await engine::next_frame();
    ++sink;
  }
};

/// Every game type and `Waiter` (as "BenchWaiter") registered, once.
void register_probe_types();

/// A world with the log silenced and the probe types registered.
std::unique_ptr<engine::World> probe_world();

/// `count` waiters under one parent, started by one frame.
std::vector<Waiter*> started_waiters(engine::World& world, int count);

}  // namespace app::probes
