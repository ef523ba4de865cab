// Steady physics steps allocate nothing, counting Bullet's allocations too.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "platform/physics/physics_fixture.h"
#include "support/allocation_counter.h"

namespace {

using engine::Object;
using engine::Vec3;

/// Counts contacts without keeping anything.
class Tally : public engine::Component {
 public:
  long heard = 0;
  void on_trigger_begin(engine::Collider& /*other*/) override { ++heard; }
  void on_trigger_persist(engine::Collider& /*other*/) override { ++heard; }
  void on_trigger_end(engine::Collider& /*other*/) override { ++heard; }
  void on_collision_begin(const engine::Collision& /*hit*/) override { ++heard; }
};

/// Sweeps its object back and forth along X by its transform.
class Sweeper : public engine::Component {
 public:
  int step = 0;
  void on_physics_step() override {
    const float dx = (step++ / 100) % 2 == 0 ? 0.1f : -0.1f;
    object().translate(Vec3(dx, 0.0f, 0.0f), engine::Space::world);
  }
};

class PhysicsAllocationTest : public physics_testing::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    physics_testing::count_bullet_allocations(true);
  }
  void TearDown() override {
    physics_testing::count_bullet_allocations(false);
    PhysicsTest::TearDown();
  }
  long allocations_during(int steps) {
    testing_support::arm_allocation_counter();
    physics_steps(steps);
    return testing_support::disarm_allocation_counter();
  }
};

TEST_F(PhysicsAllocationTest, SteadyStepsWithMovingBodiesAndTriggersAllocateNothing) {
  ground();
  Object& tiles = world().create_object("Tiles");
  for (int i = 0; i < 200; ++i) {
    Object& tile = box(
        "Tile", Vec3(static_cast<float>(i % 20) * 2.0f, 0.1f, static_cast<float>(i / 20) * 2.0f),
        Vec3(1.8f, 0.2f, 1.8f), true, &tiles);
    tile.add_component<Tally>();
  }
  for (int i = 0; i < 25; ++i) {
    // Resting bodies inside triggers: persists every step.
    Object& crate = body("Crate", Vec3(static_cast<float>(i) * 1.5f, 0.5f, 4.0f));
    crate.add_component<Tally>();
    // Swept kinematic bodies: trigger contacts begin and end all the time.
    Object& sweeper = body("Sweeper", Vec3(static_cast<float>(i) * 1.5f, 0.6f, 10.0f));
    rigidbody(sweeper).set_kinematic(true);
    sweeper.add_component<Sweeper>();
    sweeper.add_component<Tally>();
  }
  // A whole sweep there and back, so every pair the sweep makes has been seen once.
  physics_steps(400);
  EXPECT_EQ(allocations_during(400), 0);
  EXPECT_GT(physics().contact_count(), 0u);
}

TEST_F(PhysicsAllocationTest, InactiveCollidersTakeNoPartAndCostNothing) {
  ground();
  Object& stored = world().create_object("Stored");
  for (int i = 0; i < 200; ++i) {
    box("Tile", Vec3(static_cast<float>(i) * 2.0f, 0.1f, 0.0f), Vec3(1.8f, 0.2f, 1.8f), true,
        &stored);
  }
  const std::size_t with_tiles = physics().collider_count();
  stored.set_active(false);
  EXPECT_EQ(physics().collider_count(), with_tiles - 200);
  physics_steps(10);
  EXPECT_EQ(allocations_during(100), 0);
}

}  // namespace
