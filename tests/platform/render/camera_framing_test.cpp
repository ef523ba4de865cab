/*
 * Checks where the camera rig puts its eye for different machines, in front of walls, near the
 * ground and after the player turns the view. Each test builds a simple box machine in the world
 * and steps an orbit and a rig together at a fixed rate, then reads the eye or the view matrix.
 * Rig and orbit keep their state between runs, so a later run continues from the view the last one
 * left.
 */
#include "platform/render/camera_framing.h"

#include <cmath>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "support/engine_fixture.h"

namespace {

class CameraFramingTest : public testing_support::EngineTest {
 protected:
  /// A machine of one 2.4 x 3 x 6 m body, facing +Z at `at`.
  engine::Object& machine(const char* name, engine::Vec3 at) {
    engine::Object& root = world().create_object(name);
    root.set_local_position(at);
    engine::Object& body = world().create_object("Body");
    body.set_parent(&root, false);
    auto& renderer = body.add_component<engine::Renderer>();
    renderer.set_size({2.4f, 3.0f, 6.0f});
    // The centre is half the height up, so the box stands on its origin: y runs from 0 to 3 and z
    // from -3 to 3. The tests' roof and back positions come from these numbers.
    renderer.set_center({0.0f, 1.5f, 0.0f});
    return root;
  }
  /// Frames `vehicle` for `seconds` in 1/60 s steps.
  void run(render::CameraRig& rig, const engine::Object& vehicle, render::CameraOrbit& orbit,
           float seconds, const std::vector<glm::mat4>& walls = {}) {
    // 0.1 s makes 6 steps and 8 s makes 480. The orbit settles first so that the rig frames with
    // this step's angles.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      orbit.settle(1.0f / 60.0f);
      rig.frame(vehicle, 60.0f, 1.0f / 60.0f, orbit, walls);
    }
  }
};

TEST_F(CameraFramingTest, DiggersAreSeenFromThreeQuartersAndTrucksFromBehind) {
  // All these machines have the same body, so only the name can decide the framing.
  EXPECT_EQ(render::framing_for(machine("Backhoe", {0, 0, 0})), render::Framing::three_quarter);
  EXPECT_EQ(render::framing_for(machine("Crane", {0, 0, 0})), render::Framing::three_quarter);
  EXPECT_EQ(render::framing_for(machine("DumpTruck", {0, 0, 0})), render::Framing::chase);
  EXPECT_EQ(render::framing_for(machine("RoadRoller", {0, 0, 0})), render::Framing::chase);

  for (const char* name : {"Excavator", "MixerTruck"}) {
    SCOPED_TRACE(name);
    const engine::Object& m = machine(name, {10, 2, 20});
    render::CameraRig rig;
    render::CameraOrbit orbit;
    run(rig, m, orbit, 0.1f);
    const glm::vec3 eye = rig.eye();
    EXPECT_LT(eye.z, 20.0f) << "behind the machine";
    EXPECT_GT(eye.y, 2.0f + 3.0f) << "above its roof";
    // The machine's middle is ahead of the camera, near the centre of the view.
    const glm::vec4 middle = rig.view() * glm::vec4(10.0f, 3.5f, 20.0f, 1.0f);
    EXPECT_GT(middle.z, 0.0f);
    // x / z is the tangent of the sideways angle, so 0.6 allows about 31 degrees off the view's
    // axis.
    EXPECT_LT(std::abs(middle.x / middle.z), 0.6f);
  }
}

TEST_F(CameraFramingTest, TheEyeStopsInFrontOfAWallAndNeverGoesUnderTheGround) {
  const engine::Object& truck = machine("DumpTruck", {0, 0, 0});
  render::CameraRig free_rig;
  render::CameraOrbit orbit;
  run(free_rig, truck, orbit, 0.1f);
  const glm::vec3 free_eye = free_rig.eye();
  // A wall across the way, halfway between the truck's back and the eye.
  const float wall_z = (free_eye.z - 3.0f) * 0.5f;
  // A unit cube scaled to 60 x 20 x 0.5 and raised by 10 stands on the ground, with its faces 0.25
  // either side of wall_z.
  const glm::mat4 wall =
      glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 10.0f, wall_z}), {60.0f, 20.0f, 0.5f});
  render::CameraRig rig;
  run(rig, truck, orbit, 0.1f, {wall});
  EXPECT_GT(rig.eye().z, wall_z + 0.25f) << "in front of the wall, not in it or behind it";

  // Looked at from far below, the eye still stays above the ground.
  orbit.drag(0.0f, -1000.0f);
  run(rig, truck, orbit, 0.1f);
  // The lowest height allowed for the eye is 1.2; the small slack is for float rounding.
  EXPECT_GE(rig.eye().y, 1.2f - 1e-3f);
}

TEST_F(CameraFramingTest, ATurnedAndZoomedViewReturnsWhenLetGo) {
  const engine::Object& digger = machine("Excavator", {0, 0, 0});
  render::CameraRig rig;
  render::CameraOrbit orbit;
  run(rig, digger, orbit, 0.5f);
  // The untouched view, against which both the turn and the return are measured.
  const glm::vec3 framed = rig.eye();
  orbit.drag(300.0f, 40.0f);
  orbit.wheel(3.0f);
  run(rig, digger, orbit, 1.0f);
  EXPECT_GT(glm::length(rig.eye() - framed), 2.0f) << "held, the view stays turned";
  // While held is set, settling leaves the turn alone; clearing it lets the same steps bring the
  // view back.
  orbit.held = false;
  run(rig, digger, orbit, 8.0f);
  EXPECT_LT(glm::length(rig.eye() - framed), 0.2f) << "let go, it returns";
}

}  // namespace
