/*
 * Drives boxes through a physics world and checks where they end up and which solid-contact
 * callbacks they hear. Bodies and the floor come from the fixture's builders, and the assertions
 * run after a fixed number of 0.02 s steps. Listeners are attached before the contact happens,
 * because a hit is reported once and not repeated while the bodies stay in touch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;
using physics_testing::ContactLog;

class CollisionTest : public physics_testing::PhysicsTest {};

TEST_F(CollisionTest, ABodyFallsAndRestsOnTheGround) {
  ground();
  Object& crate = body("Crate", Vec3(0.0f, 3.0f, 0.0f));
  physics_steps(150);
  // The 1 m crate rests with its centre half a metre above the floor top at y = 0.
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(rigidbody(crate).velocity()), 0.0f, 0.05f);
}

TEST_F(CollisionTest, ASolidHitReportsTheOtherObjectAndTagOnceToBothSides) {
  Object& floor = ground();
  auto& floor_log = floor.add_component<ContactLog>();
  Object& crate = body("Crate", Vec3(0.0f, 2.0f, 0.0f));
  crate.set_tag("Stone_Fall");
  auto& crate_log = crate.add_component<ContactLog>();
  struct PointCatcher : engine::Component {
    // Starts far from the expected point, so the check on y fails if the callback never runs.
    Vec3 point{100.0f};
    void on_collision_begin(const engine::Collision& hit) override { point = hit.point; }
  };
  auto& catcher = crate.add_component<PointCatcher>();
  physics_steps(200);  // falls, bounces a little, settles
  EXPECT_EQ(crate_log.lines, (std::vector<std::string>{"hit Ground Ground"}));
  EXPECT_EQ(floor_log.lines, (std::vector<std::string>{"hit Crate Stone_Fall"}));
  EXPECT_NEAR(catcher.point.y, 0.0f, 0.05f);
  EXPECT_LE(std::abs(catcher.point.x), 0.55f);
}

TEST_F(CollisionTest, TwoBodiesHitEachOther) {
  Object& left = body("Left", Vec3(-3.0f, 0.0f, 0.0f));
  Object& right = body("Right", Vec3(3.0f, 0.0f, 0.0f));
  for (Object* object : {&left, &right}) {
    rigidbody(*object).set_use_gravity(false);
  }
  auto& left_log = left.add_component<ContactLog>();
  physics_steps(1);
  rigidbody(left).set_velocity(Vec3(4.0f, 0.0f, 0.0f));
  // The facing sides start 5 m apart; at 4 m/s they meet after 1.25 s, about 63 steps, which
  // leaves about 12 for the aftermath.
  physics_steps(75);
  EXPECT_EQ(left_log.lines, (std::vector<std::string>{"hit Right Untagged"}));
  // Momentum went over: the struck body moves on along +X.
  EXPECT_GT(rigidbody(right).velocity().x, 1.0f);
  EXPECT_GT(right.position().x, 3.0f);
}

TEST_F(CollisionTest, KinematicAndStaticSolidsDoNotReportTouchingEachOther) {
  ground();
  Object& frozen = body("Frozen", Vec3(0.0f, 0.4f, 0.0f));  // sunk into the floor
  rigidbody(frozen).set_kinematic(true);
  auto& log = frozen.add_component<ContactLog>();
  physics_steps(10);
  EXPECT_TRUE(log.lines.empty());
  // The 0.1 m overlap stays as it is: a kinematic body is not pushed out of the floor.
  EXPECT_FLOAT_EQ(frozen.position().y, 0.4f);
}

}  // namespace
