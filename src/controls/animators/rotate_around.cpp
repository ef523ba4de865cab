/*
 * Keeps an orbit as two angles and rebuilds the object's whole pose from them. The start takes the
 * angles from the object's current rotation; each late frame then advances the yaw, limits the
 * pitch and calls `place`.
 */
#include "controls/animators/rotate_around.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/rigidbody.h"

void RotateAround::on_started() {
  const engine::Vec3 angles = object().euler_angles();
  // The names cross over: `x` is yaw, the turn about the y axis, and `y` is pitch, about the x
  // axis.
  x = angles.y;
  y = angles.x;
  if (auto* body = object().get_component<engine::Rigidbody>()) {
    // Keeps physics from turning the object against the pose set here.
    body->set_freeze_rotation(true);
  }
  place();
}

void RotateAround::on_late_frame() {
  if (!target) {
    return;
  }
  x += rotationSpeed * world().time().delta_time() * xSpeed * 0.02f;
  // Takes off one turn before the limits apply: 370 becomes 10.
  if (y < -360.0f) {
    y += 360.0f;
  }
  if (y > 360.0f) {
    y -= 360.0f;
  }
  // Limits given in the wrong order hold the pitch at one of them, never fail.
  y = y < yMinLimit ? yMinLimit : (y > yMaxLimit ? yMaxLimit : y);
  place();
}

void RotateAround::place() {
  const engine::Quat rotation = engine::quat_from_euler({y, x, 0.0f});
  object().set_rotation(rotation);
  // Steps back along the rotated z axis, so a positive `distance` leaves +z pointing at the
  // target.
  object().set_position(target->position() + rotation * engine::Vec3{0.0f, 0.0f, -distance});
}

void register_rotate_around(engine::Registry& r) {
  r.component<RotateAround>("RotateAround")
      .field("target", &RotateAround::target)
      .field("distance", &RotateAround::distance)
      .field("xSpeed", &RotateAround::xSpeed)
      .field("yMinLimit", &RotateAround::yMinLimit)
      .field("yMaxLimit", &RotateAround::yMaxLimit)
      .field("rotationSpeed", &RotateAround::rotationSpeed)
      .state("x", &RotateAround::x)
      .state("y", &RotateAround::y);
}
