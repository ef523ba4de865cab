// One frame, every phase of it at once: what runs in which order is the
// promise the frame loop makes (main-thread callbacks, input, physics steps,
// frame hooks, sequences and delayed calls, late-frame hooks and the services
// after them, destruction, the services' end of frame). Any two phases that
// trade places fail here.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/pointer.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/sequence/sequence.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Sequence;

std::vector<std::string>& order_journal() {
  static std::vector<std::string> lines;
  return lines;
}

class PhaseProbe : public Component, public engine::PointerTarget {
 public:
  void on_physics_step() override { order_journal().push_back("physics step"); }
  void on_frame() override { order_journal().push_back("frame"); }
  void on_late_frame() override { order_journal().push_back("late frame"); }
  void on_destroyed() override { order_journal().push_back("destroyed"); }
  void pointer_click() override { order_journal().push_back("click"); }
  void Ping() { order_journal().push_back("delayed call"); }

  Sequence waits_a_little() {
    order_journal().push_back("sequence begins");
    co_await engine::wait(0.01f);
    order_journal().push_back("sequence resumes");
  }
};

class ServiceProbe final : public engine::Service {
 public:
  void after_late_frame(engine::World&) override { order_journal().push_back("service late"); }
  void end_of_frame(engine::World&) override { order_journal().push_back("service end"); }
};

void register_probe_once() {
  static bool done = false;
  if (!done) {
    done = true;
    engine::registry().component<PhaseProbe>("TestPhaseProbe").handler("Ping", &PhaseProbe::Ping);
  }
}

class FrameOrderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    register_probe_once();
  }
};

TEST_F(FrameOrderTest, EveryPhaseOfOneFrameRunsInTheLoopsOrder) {
  world().add_service(std::make_unique<ServiceProbe>());
  auto& probe = world().create_object("Probe").add_component<PhaseProbe>();
  auto& doomed = world().create_object("Doomed").add_component<PhaseProbe>();
  step(1, 0.02f);  // both started; one physics step of their own

  probe.start_sequence(probe.waits_a_little());
  probe.call_later("Ping", 0.01f);
  world().main_thread().post([] { order_journal().push_back("main thread"); });
  world().queue_pointer_event(engine::Ref<Component>(probe), engine::PointerKind::click);
  doomed.object().destroy();
  order_journal().clear();

  step(1, 0.02f);  // exactly one physics step; the waits of 0.01 s are due
  const std::vector<std::string> expected = {
      "main thread",  // 1. callbacks from other threads
      "click",        // 2. input
      "physics step",
      "physics step",  // 3. each body's step (both probes)
      "frame",
      "frame",  // 4. frame hooks
      "sequence resumes",
      "delayed call",  // 5. sequences, then delayed calls
      "late frame",
      "late frame",    // 6. late frame hooks,
      "service late",  //    then the services after them
      "destroyed",     // 7. end-of-frame destruction
      "service end",
  };
  EXPECT_EQ(order_journal(), expected);
}

}  // namespace
