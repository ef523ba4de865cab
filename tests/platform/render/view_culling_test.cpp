/*
 * Checks which spheres a view volume keeps and how a sphere is fitted round a mesh. A ViewVolume
 * is built from one view-projection matrix, so the same test serves the camera's frustum and the
 * sun's box; both matrices are left-handed with clip depth from -1 to 1. The sphere of a mesh
 * comes from its model matrix alone, on the footing that the mesh fills the unit box.
 */
#include "platform/render/view_culling.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace {

// The drawing's own camera: left-handed, looking down +Z from the origin,
// 60 degrees high on a 16:9 screen, 0.1 to 1500 m.
glm::mat4 camera_view_projection() {
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1500.0f) *
         glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

struct SphereCase {
  const char* name;
  glm::vec3 center;
  float radius;
  bool shows;
};

std::ostream& operator<<(std::ostream& out, const SphereCase& c) {
  return out << c.name;
}

// At z = 50 the view reaches 50 x tan 30 = 28.9 up and 28.9 x 16 / 9 = 51.3 sideways. The large
// sphere behind the eye is centred at z = -5 but reaches 8, to z = 3, which is past the near
// plane.
const SphereCase kSphereCases[] = {
    {"AheadInTheMiddle", {0, 0, 50}, 1, true},
    {"BehindTheCamera", {0, 0, -50}, 1, false},
    {"BehindButLargeEnoughToReachIn", {0, 0, -5}, 8, true},
    {"FarOutToTheLeft", {-200, 0, 50}, 1, false},
    {"StraddlingTheRightEdge", {51.3f, 0, 50}, 1, true},  // the edge is at x = 51.3 here
    {"AboveTheTopEdge", {0, 60, 50}, 1, false},
    {"PastTheFarPlane", {0, 0, 1600}, 10, false},
    {"AGroundAroundTheEye", {0, -1, 0}, 2000, true},
};

class ViewVolumeTest : public testing::TestWithParam<SphereCase> {};

TEST_P(ViewVolumeTest, KeepsWhatReachesIntoTheCameraAndDropsWhatLiesWhollyOutside) {
  const SphereCase& c = GetParam();
  const render::ViewVolume volume(camera_view_projection());
  EXPECT_EQ(volume.touches_sphere(c.center, c.radius), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Spheres, ViewVolumeTest, testing::ValuesIn(kSphereCases),
                         [](const testing::TestParamInfo<SphereCase>& each) {
                           return std::string(each.param.name);
                         });

TEST(ViewVolumeTest, TheSunsBoxKeepsCastersBesideTheCameraThatItsFrustumDrops) {
  // A wall just behind and beside the camera is out of view but inside the
  // shadow map's box, so its shadow can still fall across the picture.
  const glm::mat4 sun = glm::orthoLH_NO(-60.0f, 60.0f, -60.0f, 60.0f, 1.0f, 320.0f) *
                        glm::lookAtLH(glm::vec3(0, 150, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  // Spans z = -4.5 to -1.5, behind the eye, but lies within 60 of the sun's axis and 148 below the
  // sun.
  const glm::vec3 wall{-10, 2, -3};
  EXPECT_FALSE(render::ViewVolume(camera_view_projection()).touches_sphere(wall, 1.5f));
  EXPECT_TRUE(render::ViewVolume(sun).touches_sphere(wall, 1.5f));
}

TEST(BoundingSphereTest, HoldsEveryCornerOfAScaledTurnedAndMovedUnitMesh) {
  glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, -2, 30));
  model = glm::rotate(model, glm::radians(37.0f), glm::normalize(glm::vec3(1, 2, 3)));
  model = glm::scale(model, glm::vec3(12, 0.3f, 4));
  const render::BoundingSphere sphere = render::bounding_sphere_of_unit_mesh(model);
  EXPECT_FLOAT_EQ(sphere.center.x, 5.0f);
  for (const float x : {-0.5f, 0.5f}) {
    for (const float y : {-0.5f, 0.5f}) {
      for (const float z : {-0.5f, 0.5f}) {
        const glm::vec3 corner(model * glm::vec4(x, y, z, 1.0f));
        EXPECT_LE(glm::length(corner - sphere.center), sphere.radius + 1e-4f);
      }
    }
  }
  // The box's half diagonal is 0.5 x sqrt(144 + 0.09 + 16) = 6.3 and the limit is 8.15; a much
  // looser sphere would keep meshes that are out of view.
  EXPECT_LT(sphere.radius, 0.5f * (12 + 0.3f + 4) + 1e-4f);
}

}  // namespace
