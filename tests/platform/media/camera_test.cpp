/*
 * Checks that a Camera starts at 60 degrees and keeps its last valid field of view.
 */
#include "platform/media/camera.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace {

class CameraTest : public media_test::MediaTest {};

TEST_F(CameraTest, FieldOfViewRefusesImpossibleAngles) {
  engine::Camera& camera = world().create_object("Camera").add_component<engine::Camera>();
  EXPECT_FLOAT_EQ(camera.field_of_view(), 60.0f);
  camera.set_field_of_view(45.0f);
  // The limits 0 and 180 are themselves refused; each bad value logs one error and 45 stays.
  for (float bad : {0.0f, -10.0f, 180.0f, 500.0f}) {
    camera.set_field_of_view(bad);
  }
  EXPECT_FLOAT_EQ(camera.field_of_view(), 45.0f);
  EXPECT_EQ(errors(), 4u);
  EXPECT_TRUE(logged("Camera on /Camera: fieldOfView 180 is not between 0 and 180"));
}

}  // namespace
