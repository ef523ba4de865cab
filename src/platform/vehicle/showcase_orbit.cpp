/*
 * Moves the object around the driving target on a flat circle at a fixed height, facing the
 * target. The first late frame after enabling takes the angle from the current position, and later
 * frames advance it by the speed.
 */
#include "platform/vehicle/showcase_orbit.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/vehicle/camera_target.h"
#include "platform/vehicle/vehicle_units.h"

namespace engine {

namespace {}  // namespace

void ShowcaseOrbit::on_enabled() {
  started_ = false;
}

void ShowcaseOrbit::on_late_frame() {
  const Object* target = driving_camera_target(*this);
  if (target == nullptr) {
    return;
  }
  Object& self = object();
  const Vec3 centre = target->position();
  if (!started_) {
    // Start from the camera's own bearing, so turning the orbit on does not jump.
    const Vec3 from = self.position() - centre;
    // With x as the first argument, 0 degrees is +Z and 90 is +X, matching the sine and cosine
    // below. A camera directly above the target has no bearing and starts at 0.
    angle_ = (from.x * from.x + from.z * from.z) > 1e-6f
                 ? normalize_degrees(glm::degrees(std::atan2(from.x, from.z)))
                 : 0.0f;
    started_ = true;
  } else {
    // At 20 degrees per second a full circle takes 18 seconds.
    angle_ = normalize_degrees(angle_ + speed_ * world().time().delta_time());
  }
  const float radians = glm::radians(angle_);
  self.set_position(centre +
                    Vec3(std::sin(radians) * distance_, height_, std::cos(radians) * distance_));
  self.look_at(centre + Vec3(0.0f, kCameraAimAboveVehicle, 0.0f));
}

void register_showcase_orbit(Registry& registry) {
  registry.component<ShowcaseOrbit>("ShowcaseOrbit")
      .field("distance", &ShowcaseOrbit::distance_)
      .field("height", &ShowcaseOrbit::height_)
      .field("speed", &ShowcaseOrbit::speed_);
}

}  // namespace engine
