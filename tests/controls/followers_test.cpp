/*
 * Checks parts that follow other objects: a walker that heads along a list of waypoints, and a
 * pair of parts that turn to face each other. The walker's progress is count, its index into
 * MoveToW, which the tests read and in one case set between frames. Speeds are in units per second
 * and a default frame lasts 1/60 s, so the expected positions follow from frame counts.
 */
#include <string>

#include <gtest/gtest.h>

#include "controls/animators/kinematic_t.h"
#include "controls/animators/way_point_script_3.h"
#include "controls/motion_code/move_pos_a.h"
#include "controls/motion_code/pointers_controller.h"
#include "controls_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class WayPointTest : public controls_testing::ControlsTest,
                     public testing::WithParamInterface<int> {
 protected:
  /// A walker at the origin and `points` waypoints 10 units apart on a line.
  WayPointScript_3& walker(int points) {
    auto& walk = make_object("Walker").add_component<WayPointScript_3>();
    walk.Distance = 1;
    walk.speed = 20.0f;
    for (int i = 0; i < points; ++i) {
      walk.MoveToW.push_back(make_object("Point", {10.0f * static_cast<float>(i + 1), 0.0f, 0.0f}));
    }
    return walk;
  }
};

TEST_P(WayPointTest, OnlyAPathOfExactlySixPointsLoops) {
  const int points = GetParam();
  WayPointScript_3& walk = walker(points);
  int highest = 0;
  bool looped = false;
  // 20 s at 20 units per second is 400 units, far more than the 70 of the longest path, so each
  // length has time to loop or come to rest.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    const int before = walk.count;
    step();
    highest = std::max(highest, walk.count);
    // A loop shows as the index dropping from above 0 back to 0; with a single point it stays at 0
    // throughout.
    looped = looped || (before > 0 && walk.count == 0);
  }
  EXPECT_EQ(highest, points - 1);
  EXPECT_EQ(looped, points == 6);
  if (points != 6) {
    EXPECT_EQ(walk.object().position(), walk.MoveToW.back()->position()) << "rests on the last";
    EXPECT_EQ(walk.count, points - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(PathLengths, WayPointTest, testing::Values(1, 5, 6, 7),
                         [](const auto& p) { return std::to_string(p.param) + "Points"; });

class FollowerTest : public controls_testing::ControlsTest {};

TEST_F(FollowerTest, WalkerMovesAtItsSpeedAndFacesTheWaypointItHeadsFor) {
  auto& walk = make_object("Walker").add_component<WayPointScript_3>();
  walk.Distance = 1;
  walk.speed = 3.0f;
  walk.MoveToW = {make_object("A", {0.0f, 0.0f, -10.0f}), make_object("B", {10.0f, 0.0f, -10.0f})};
  step();
  EXPECT_NEAR(walk.object().position().z, -3.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(walk.object().forward(), Vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-5f);
  // A is 10 units off, so its 1 unit radius is reached after 9 units, or 3 s; the last second is
  // spent heading for B.
  run_for(4.0f);  // within 1 unit of A after 3 s: heads for B
  EXPECT_EQ(walk.count, 1);
  EXPECT_GT(glm::dot(walk.object().forward(), Vec3(1.0f, 0.0f, 0.0f)), 0.9f);
}

TEST_F(FollowerTest, WalkerKeepsItsHeadingWhileStandingOnItsLastWaypoint) {
  auto& walk = make_object("Walker").add_component<WayPointScript_3>();
  walk.Distance = 0;
  walk.speed = 50.0f;
  walk.MoveToW = {make_object("A", {5.0f, 0.0f, 0.0f})};
  // 5 units at 50 per second take 0.1 s; for the rest of the second the direction to the waypoint
  // has zero length and gives no heading.
  run_for(1.0f);
  EXPECT_EQ(walk.object().position(), Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::dot(walk.object().forward(), engine::kRight), 1.0f, 1e-5f)
      << "no turn back to a default pose on arrival";
}

TEST_F(FollowerTest, WalkerWithAnIndexOffItsPathReportsAnErrorInsteadOfReadingPastIt) {
  auto& walk = make_object("Walker").add_component<WayPointScript_3>();
  walk.MoveToW = {make_object("A", {5.0f, 0.0f, 0.0f})};
  walk.count = 3;
  step();
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("waypoint 3 of 1"));
}

TEST_F(FollowerTest, KinematicPairFacesEachOtherAfterTheFramesMoves) {
  Object& cylinder = make_object("Cylinder", {0.0f, 0.0f, 0.0f});
  Object& ram = make_object("Ram", {0.0f, 0.0f, 4.0f});
  auto& pair = make_object("Pair").add_component<KinematicT>();
  pair.Stan_1 = cylinder;
  pair.Stan_2 = ram;
  // The ram slides sideways in this frame's per-frame work.
  auto& slide = make_object("Slide").add_component<MovePosA>();
  slide.target = ram;
  // 180 units per second is 3 units a frame, the whole gap from (0, 0, 4) to (3, 0, 4), so the ram
  // arrives in one step.
  slide.speed = 60.0f * 3.0f;
  slide.forwardPos = {3.0f, 0.0f, 4.0f};
  make_object("Pointers").add_component<PointersController>();
  step();
  PointersController::counter = 13;
  step();
  ASSERT_EQ(ram.position(), Vec3(3.0f, 0.0f, 4.0f));
  const Vec3 between = glm::normalize(ram.position() - cylinder.position());
  // Turning before the ram moved would leave the cylinder facing (0, 0, 1), whose dot product with
  // the expected (0.6, 0, 0.8) is only 0.8.
  EXPECT_NEAR(glm::dot(cylinder.forward(), between), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(ram.forward(), -between), 1.0f, 1e-5f);
}

TEST_F(FollowerTest, KinematicPairDoesNothingWithoutBothParts) {
  // Starting at 40 degrees makes a reset to the default rotation show up as a change.
  Object& cylinder = make_object("Cylinder", {}, {0.0f, 40.0f, 0.0f});
  const engine::Quat start = cylinder.rotation();
  auto& pair = make_object("Pair").add_component<KinematicT>();
  pair.Stan_1 = cylinder;
  step(3);
  EXPECT_EQ(cylinder.rotation(), start);
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
