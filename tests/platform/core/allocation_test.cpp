// Frames in the steady state allocate nothing.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

// Does work in the frame, late-frame and physics hooks, so the measured frames run through all
// three kinds of call.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void on_frame() override { object().rotate({0.0f, 1.0f, 0.0f}); }
  void on_late_frame() override { angle += 1.0f; }
  void on_physics_step() override { angle += 0.5f; }
};

class FrameAllocationTest : public testing_support::EngineTest {
 protected:
  // The counter is armed only around the steps, so setup and the test's own checks are not
  // counted.
  long allocations_during(int frames) {
    testing_support::arm_allocation_counter();
    step(frames);
    return testing_support::disarm_allocation_counter();
  }
};

TEST_F(FrameAllocationTest, AnEmptyWorldAllocatesNothingPerFrame) {
  step(2);
  EXPECT_EQ(allocations_during(120), 0);
}

TEST_F(FrameAllocationTest, SteadyStateFramesWithLiveAndInactiveComponentsAllocateNothing) {
  engine::Object& live = world().create_object("Live");
  engine::Object& sleeping = world().create_object("Sleeping");
  for (int i = 0; i < 50; ++i) {
    world().create_object("L", &live).add_component<Spinner>();
    world().create_object("S", &sleeping).add_component<Spinner>();
  }
  // Deactivating the parent silences its 50 children at once, leaving 50 spinners live and 50
  // inactive. It happens before the settling steps, so the change to the lists is not measured.
  sleeping.set_active(false);
  step(2);  // starts run, lists settle
  EXPECT_EQ(allocations_during(120), 0);
}

}  // namespace
