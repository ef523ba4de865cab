/*
 * Checks the camera behaviours that follow a car or circle it. The target is set once, on the
 * DrivingCamera component, and CameraFollow and ShowcaseOrbit on the same object take it from
 * there. Tests step the world and compare the camera's position with the car's, using the
 * distances, heights and speed that the behaviours report.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/showcase_orbit.h"
#include "vehicle_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

class DrivingCameraTest : public vehicle_testing::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    ground(1000.0f);
    target_ = &car("Car", Vec3(0.0f, 1.1f, 0.0f), 90.0f);  // facing +X
    camera_ = &world().create_object("Camera");
    camera_->add_component<engine::DrivingCamera>().set_target(*target_);
  }
  engine::Vehicle* target_ = nullptr;
  Object* camera_ = nullptr;
};

TEST_F(DrivingCameraTest, FollowSitsBehindAndAboveTheTargetLookingAtIt) {
  auto& follow = camera_->add_component<engine::CameraFollow>();
  step();
  const Vec3 car = target_->object().position();
  // The car faces +X, so behind it means a smaller x. The camera is in place after a single frame,
  // so smoothing must not delay the first placement.
  EXPECT_NEAR(camera_->position().x, car.x - follow.distance(), 1e-3f);
  EXPECT_NEAR(camera_->position().y, car.y + follow.height(), 1e-3f);
  // The dot product of two unit vectors above 0.99 allows an error of about 8 degrees.
  EXPECT_GT(glm::dot(camera_->forward(), glm::normalize(car - camera_->position())), 0.99f);
  // Driving away, the camera catches up smoothly rather than jumping.
  target_->set_input(1.0f, 0.0f, 0.0f);
  step(120);
  const float lag =
      vehicle_testing::flat_distance(camera_->position(), target_->object().position());
  EXPECT_GT(lag, follow.distance());
  EXPECT_LT(lag, follow.distance() + 6.0f);
}

TEST_F(DrivingCameraTest, ShowcaseOrbitCirclesTheTargetAtItsSpeed) {
  camera_->set_position(Vec3(0.0f, 3.0f, 7.0f));  // beside the car, at bearing 0 (world +Z)
  auto& follow = camera_->add_component<engine::CameraFollow>();
  // Both behaviours move the same camera, so the follower is switched off to leave the orbit in
  // sole control.
  follow.set_enabled(false);
  auto& orbit = camera_->add_component<engine::ShowcaseOrbit>();
  step();
  EXPECT_NEAR(orbit.angle(), 0.0f, 1e-3f);
  step(60);  // one second
  // The first frame took its angle from the camera's bearing of 0, so after one more second the
  // angle equals the speed in degrees per second.
  EXPECT_NEAR(orbit.angle(), orbit.speed(), 0.01f);
  const Vec3 car = target_->object().position();
  EXPECT_NEAR(vehicle_testing::flat_distance(camera_->position(), car), orbit.distance(), 1e-3f);
  EXPECT_NEAR(camera_->position().y, car.y + orbit.height(), 1e-3f);
  // Switched off, the camera stays where the orbit left it.
  orbit.set_enabled(false);
  const Vec3 left_at = camera_->position();
  step(30);
  // Exact equality holds because neither behaviour is enabled any more to write the position.
  EXPECT_EQ(camera_->position(), left_at);
}

TEST_F(DrivingCameraTest, BehavioursWithoutATargetLeaveTheCameraAlone) {
  camera_->get_component<engine::DrivingCamera>()->set_target(nullptr);
  camera_->set_position(Vec3(1.0f, 2.0f, 3.0f));
  camera_->add_component<engine::CameraFollow>();
  camera_->add_component<engine::ShowcaseOrbit>();
  // The car goes too, so no vehicle is left in the world that could serve as a target.
  target_->object().destroy();
  step(5);
  EXPECT_EQ(camera_->position(), Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
