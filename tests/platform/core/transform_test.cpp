/*
 * Checks the rotation helpers and the pose of objects in a hierarchy. The Euler tests fix the
 * angle range and the order of turns on which the later expected values rest. The transform tests
 * then move, turn, aim and reparent objects and compare local and world poses with values worked
 * out by hand. One test recomputes the pose from the locals along the parent chain after each of a
 * series of changes, to catch a kept world pose that was not refreshed.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math.h"
#include "support/engine_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Same rotation, whichever sign the quaternion has.
void expect_same_rotation(const Quat& a, const Quat& b, float tolerance = 1e-4f) {
  // A quaternion and its negative are the same rotation, so the dot product of two equal rotations
  // is 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, tolerance);
}

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(EulerTest, NormalisesIntoZeroTo360) {
  struct Case {
    float in;
    float out;
  };
  // The last case is the delicate one: -1e-6f plus 360 rounds to exactly 360 in float, which the
  // strict upper bound forbids, so the result has to come out as 0.
  for (const Case c : {Case{0, 0}, Case{360, 0}, Case{-90, 270}, Case{725, 5}, Case{-720, 0},
                       Case{359.5f, 359.5f}, Case{-1e-6f, 0}}) {
    SCOPED_TRACE(c.in);
    const float got = engine::normalize_degrees(c.in);
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 360.0f);
    EXPECT_NEAR(got, c.out, 1e-3f);
  }
}

TEST(EulerTest, AppliesZThenXThenY) {
  // Turning z then x then y about the parent's axes is R = Ry * Rx * Rz.
  const Quat q = engine::quat_from_euler({30, 45, 60});
  // The factor on the right acts first, so this product turns about z, then x, then y.
  const Quat expected = engine::angle_axis(45, {0, 1, 0}) * engine::angle_axis(30, {1, 0, 0}) *
                        engine::angle_axis(60, {0, 0, 1});
  expect_same_rotation(q, expected);
  // A pure yaw of 90 turns +Z to +X.
  expect_near(engine::quat_from_euler({0, 90, 0}) * engine::kForward, {1, 0, 0});
}

TEST(EulerTest, RoundTripsIncludingNearThePoles) {
  // At x = 90 or -90 the y and z turns share one axis, so many angle triples give the same
  // rotation. That is why the loop compares rotations and not the angles themselves.
  const Vec3 cases[] = {{0, 0, 0},         {10, 20, 30},     {-45, 170, -80}, {89.9f, 30, 40},
                        {-89.9f, 200, 10}, {90, 45, 0},      {-90, 10, 20},   {89.999f, 123, 77},
                        {270, 0, 0},       {0, 359.9f, 0.1f}};
  for (const Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quat q = engine::quat_from_euler(e);
    const Vec3 back = engine::euler_from_quat(q);
    for (float angle : {back.x, back.y, back.z}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
    // x comes from asin, so it lies in [-90, 90] before normalising.
    EXPECT_TRUE(back.x <= 90.001f || back.x >= 269.999f) << back.x;
    expect_same_rotation(engine::quat_from_euler(back), q, 1e-5f);
  }
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, WorldAndLocalPoseThroughARotatedScaledParent) {
  engine::Object& parent = world().create_object("Parent");
  parent.set_local_position({10, 0, 0});
  parent.set_local_euler_angles({0, 90, 0});
  parent.set_local_scale({2, 2, 2});
  engine::Object& child = world().create_object("Child", &parent);
  child.set_local_position({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved by
  // (10, 0, 0).
  expect_near(child.position(), {12, 0, 0});
  child.set_position({10, 5, 0});
  // The offset from the parent is (0, 5, 0). The yaw leaves y alone, and dividing by the scale of
  // 2 gives 2.5.
  expect_near(child.local_position(), {0, 2.5f, 0});
  child.set_euler_angles({0, 180, 0});
  // A world yaw of 180 less the parent's 90 leaves 90.
  expect_near(child.local_euler_angles(), {0, 90, 0});
  EXPECT_EQ(child.path(), "/Parent/Child");
}

TEST_F(TransformTest, RelativeMovesInOwnOrWorldSpace) {
  engine::Object& a = world().create_object("A");
  a.set_euler_angles({0, 90, 0});
  // With a yaw of 90 the object's own +Z is world +X, so this moves it along x; the same vector in
  // world space then moves it along z.
  a.translate({0, 0, 1});
  expect_near(a.position(), {1, 0, 0});
  a.translate({0, 0, 1}, engine::Space::world);
  expect_near(a.position(), {1, 0, 1});

  engine::Object& b = world().create_object("B");
  b.set_euler_angles({0, 90, 0});
  b.rotate({10, 0, 0});  // about its own x, which points along world -z
  expect_near(b.euler_angles(), {10, 90, 0});
  engine::Object& c = world().create_object("C");
  c.set_euler_angles({0, 90, 0});
  c.rotate({10, 0, 0}, engine::Space::world);
  // The forward direction already lies on the world x axis, so a turn about that axis leaves it at
  // (1, 0, 0). A turn about the object's own x would have tilted it.
  expect_near(c.forward(), engine::quat_from_euler({10, 0, 0}) * Vec3(1, 0, 0));
}

TEST_F(TransformTest, FacingAPointKeepsTheUpHint) {
  engine::Object& a = world().create_object("A");
  a.look_at({0, 0, -5});
  expect_near(a.forward(), {0, 0, -1});
  expect_near(a.up(), {0, 1, 0});
  a.look_at({3, 4, 0});
  // The vector (3, 4, 0) has length 5, which gives (0.6, 0.8, 0).
  expect_near(a.forward(), {0.6f, 0.8f, 0});
  a.look_at({0, 10, 0});  // straight up along the hint: still a valid rotation
  expect_near(a.forward(), {0, 1, 0});
}

TEST_F(TransformTest, RotateAroundAPointMovesAndTurns) {
  engine::Object& a = world().create_object("A");
  a.set_position({1, 0, 0});
  a.rotate_around({0, 0, 0}, {0, 1, 0}, 90);
  // A quarter turn about y takes +X to -Z, and the object's own yaw grows by the same 90 degrees.
  expect_near(a.position(), {0, 0, -1});
  expect_near(a.euler_angles(), {0, 90, 0});
}

/// The world pose worked out from the locals along the chain, as the
/// transform did before it kept poses: what the kept pose must equal.
glm::mat4 chain_matrix(const engine::Object& object) {
  glm::mat4 local = glm::mat4_cast(object.local_rotation());
  // Scaling the columns of the rotation matrix applies scale before rotation, and the fourth
  // column then adds the translation.
  local[0] *= object.local_scale().x;
  local[1] *= object.local_scale().y;
  local[2] *= object.local_scale().z;
  local[3] = glm::vec4(object.local_position(), 1.0f);
  return object.parent() != nullptr ? chain_matrix(*object.parent()) * local : local;
}

// Multiplies rotations only, so scale never enters. The test compares with exact equality, so the
// order of the products and the normalising at each level below the root matter: a change here
// could alter the last bits and fail it.
Quat chain_rotation(const engine::Object& object) {
  return object.parent() != nullptr
             ? glm::normalize(chain_rotation(*object.parent()) * object.local_rotation())
             : object.local_rotation();
}

TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
  engine::Object& top = world().create_object("Top");
  engine::Object& middle = world().create_object("Middle", &top);
  engine::Object& leaf = world().create_object("Leaf", &middle);
  engine::Object& other = world().create_object("Other");
  leaf.set_local_position({0, 1, 2});
  middle.set_local_euler_angles({0, 30, 0});
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes build on each other, so their order counts: moving top affects leaf until middle
  // goes under another parent, and must not affect it afterwards.
  const Change changes[] = {
      {"top moved",
       [&] {
         top.set_local_position({4, 0, -1});
       }},
      {"top turned",
       [&] {
         top.set_local_euler_angles({10, 20, 30});
       }},
      {"middle scaled",
       [&] {
         middle.set_local_scale({2, 1, 0.5f});
       }},
      {"middle moved in world space",
       [&] {
         middle.set_position({-3, 2, 1});
       }},
      {"leaf turned",
       [&] {
         leaf.rotate({0, 0, 15});
       }},
      {"middle moved under another parent", [&] { middle.set_parent(&other, false); }},
      {"the new parent moved",
       [&] {
         other.set_local_position({0, 7, 0});
       }},
      {"the old parent moved, no longer above",
       [&] {
         top.set_local_position({100, 0, 0});
       }},
      {"middle made a root", [&] { middle.set_parent(nullptr, false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Read first, so that every pose is kept before the change.
    (void)leaf.position();
    (void)leaf.rotation();
    // Taken after the reads and just before the change, so any difference comes from the change
    // alone.
    const std::uint64_t stamp_before = leaf.world_transform_stamp();
    change.apply();
    EXPECT_EQ(leaf.local_to_world(), chain_matrix(leaf));
    // Leaf stays under middle throughout, so its parent is never null here.
    EXPECT_EQ(leaf.position(),
              Vec3(chain_matrix(*leaf.parent()) * glm::vec4(leaf.local_position(), 1.0f)));
    EXPECT_EQ(leaf.rotation(), chain_rotation(leaf));
    EXPECT_EQ(middle.rotation(), chain_rotation(middle));
    // Matched by text with the row in the table; renaming one without the other would make this
    // expect a new stamp for a change that does not reach leaf.
    const bool above = std::string(change.name) != "the old parent moved, no longer above";
    EXPECT_EQ(leaf.world_transform_stamp() != stamp_before, above);
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
  engine::Object& a = world().create_object("A");
  a.set_position({1, 2, 3});
  engine::Object& b = world().create_object("B");
  b.set_position({5, 0, 0});
  b.set_euler_angles({0, 45, 0});
  // The new parent is both moved and turned, so the local pose has to be worked out anew for the
  // world position to stay at (1, 2, 3).
  a.set_parent(&b);
  expect_near(a.position(), {1, 2, 3});
  EXPECT_EQ(a.path(), "/B/A");
  // By now a is a child of b. The refusal is logged, and the existing link must survive it.
  b.set_parent(&a);  // a cycle is refused
  EXPECT_TRUE(logged("cannot become a child of its own descendant"));
  EXPECT_EQ(a.parent(), &b);
}

}  // namespace
