/*
 * Collects a frame from a small world and checks what the drawer would be given: mesh matrices and
 * colours, terrain keys, the chosen camera and its view matrix. Each test places objects and
 * components, collects, and compares the result with values worked out by hand. A frame is a
 * snapshot, so a test that changes the world has to collect again to see the effect.
 */
#include "platform/render/frame_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "platform/core/world/world.h"
#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/media/terrain_shape.h"
#include "platform/vehicle/driving_camera.h"
#include "support/game/game_fixture.h"

namespace {

class FrameSceneTest : public testing_support::GameTest {
 protected:
  render::FrameScene collect() {
    // A new frame for each call keeps meshes of an earlier collection out of the counts.
    render::FrameScene frame;
    render::collect_frame(world(), colors_, frame);
    return frame;
  }
  render::MaterialColors colors_;
};

TEST_F(FrameSceneTest, AMeshSpansItsSizeAroundItsCentreAndFollowsItsObject) {
  engine::Object& wall = world().create_object("Wall");
  wall.set_local_position({10, 0, 0});
  auto& renderer = wall.add_component<engine::Renderer>();
  renderer.set_size({8, 2, 0.5f});
  renderer.set_center({0, 1, 0});
  renderer.set_material({"Red"});
  engine::Object& hidden = world().create_object("Hidden");
  // An invisible renderer must add no mesh, which is why exactly one is expected below.
  hidden.add_component<engine::Renderer>().set_visible(false);

  const render::FrameScene frame = collect();
  ASSERT_EQ(frame.meshes.size(), 1u);
  // Meshes are unit shapes around the origin, so 0.5 on each axis is a corner. It lands at x = 10
  // + 8 * 0.5 = 14, y = 1 + 2 * 0.5 = 2 and z = 0.5 * 0.5 = 0.25.
  const glm::vec4 top_corner = frame.meshes[0].model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(top_corner.x, 14.0f);
  EXPECT_FLOAT_EQ(top_corner.y, 2.0f);
  EXPECT_FLOAT_EQ(top_corner.z, 0.25f);
  engine::Color red;
  ASSERT_TRUE(render::MaterialColors::known("Red", red));
  EXPECT_EQ(frame.meshes[0].color, red);
}

TEST_F(FrameSceneTest, ATerrainIsShapedByTheTerrainShapeBesideItsRenderer) {
  engine::Object& valley = world().create_object("Valley");
  auto& renderer = valley.add_component<engine::Renderer>();
  renderer.set_mesh(engine::MeshShape::terrain);
  renderer.set_size({2000, 150, 2000});
  auto& shape = valley.add_component<engine::TerrainShape>();
  // The shape's values are set by their field names, so renaming a field breaks this test.
  set_field(shape, "seed", 9);
  set_field(shape, "flatWidth", 400.0);
  set_field(shape, "flatDepth", 400.0);
  set_field(shape, "openMiddle", true);
  engine::Object& plain = world().create_object("Plain_Hills");
  plain.add_component<engine::Renderer>().set_mesh(engine::MeshShape::terrain);

  const render::FrameScene frame = collect();
  ASSERT_EQ(frame.meshes.size(), 2u);
  // The key is made from the shape's parameters and the renderer's size together; both have to
  // match.
  EXPECT_EQ(frame.meshes[0].key, render::terrain_key(shape.params(), renderer.size()));
  EXPECT_EQ(frame.meshes[0].key.seed, 9);
  EXPECT_TRUE(frame.meshes[0].key.open_middle);
  // A terrain without a shape component falls back to default parameters, and an untouched
  // renderer has size 1 on each axis.
  EXPECT_EQ(frame.meshes[1].key, render::terrain_key(engine::TerrainParams{}, {1, 1, 1}));
}

TEST_F(FrameSceneTest, ACinematicCameraTakesOverFromTheDrivingCameraWhileItIsLive) {
  // Created first on purpose: if the last camera simply won, the driving camera would be chosen
  // and the check for 40 would fail.
  engine::Object& cinematic = world().create_object("Shot_Camera");
  cinematic.add_component<engine::Camera>().set_field_of_view(40.0f);
  engine::Object& driving = world().create_object("Driving_Camera");
  driving.add_component<engine::Camera>();
  driving.add_component<engine::DrivingCamera>();

  EXPECT_FLOAT_EQ(collect().field_of_view, 40.0f) << "placed before it, still the cinematic";
  // Deactivating the object, not removing it, is enough to hand the view back to the driving
  // camera, whose field of view is the default 60.
  cinematic.set_active(false);
  const render::FrameScene frame = collect();
  EXPECT_TRUE(frame.has_camera);
  EXPECT_FLOAT_EQ(frame.field_of_view, 60.0f);
}

TEST_F(FrameSceneTest, TheViewLooksDownTheCamerasForwardAxisWithRightOnTheRight) {
  engine::Object& camera = world().create_object("Camera");
  camera.add_component<engine::Camera>();
  camera.set_local_position({0, 2, -10});
  const render::FrameScene frame = collect();
  // A point ahead of the camera and to its right (+X) lies ahead (+Z) and
  // right (+X) in view space, for a left-handed projection.
  const glm::vec4 ahead = frame.view * glm::vec4(3, 2, 0, 1);
  EXPECT_NEAR(ahead.x, 3.0f, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
}

}  // namespace
