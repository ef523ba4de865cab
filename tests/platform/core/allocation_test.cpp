// Counts heap allocations made while a frame runs. The replaced operator new
// applies to this whole test program, but only counts while armed.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (armed.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void on_frame() override { object().rotate({0.0f, 1.0f, 0.0f}); }
  void on_late_frame() override { angle += 1.0f; }
  void on_physics_step() override { angle += 0.5f; }
};

class FrameAllocationTest : public testing_support::EngineTest {
 protected:
  long allocations_during(int frames) {
    allocations = 0;
    armed = true;
    step(frames);
    armed = false;
    return allocations.load();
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
  sleeping.set_active(false);
  step(2);  // starts run, lists settle
  EXPECT_EQ(allocations_during(120), 0);
}

}  // namespace
