/*
 * Drives an arm and a plate about z from motion codes 1 to 4. Both poses are read once at start,
 * changed in the stored copies and written back each frame, so a local rotation given to these
 * parts elsewhere is replaced, even with no code standing.
 */
#include "controls/motion_code/rotate_pos_1c.h"

#include <utility>

#include "controls/motion_code/pointers_controller.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace {
bool within(float value, float min_value, float max_value) {
  return value >= min_value && value <= max_value;
}
}  // namespace

void RotatePos1C::on_started() {
  armRot = arm->local_euler_angles();
  plateRot = plate->local_euler_angles();
}

void RotatePos1C::on_frame() {
  // With reversed bounds `within` would refuse every step.
  if (minArmAngle > maxArmAngle) {
    std::swap(minArmAngle, maxArmAngle);
  }
  if (minPlateAngle > maxPlateAngle) {
    std::swap(minPlateAngle, maxPlateAngle);
  }
  const float dt = world().time().delta_time();
  switch (PointersController::counter) {
    case 1:
    case 2: {
      const float d = (PointersController::counter == 1 ? 1.0f : -1.0f) * armSpeed * dt;
      // A step past a bound is refused whole, not clamped: with a maximum of 40, an angle of 39.8
      // and d = 0.5, the arm stays at 39.8.
      if (within(armRot.z + d, minArmAngle, maxArmAngle)) {
        armRot.z += d;
        // The plate takes the opposite turn, so the sum of the two z angles stays the same: with d
        // = 1, arm 10 and plate 5 become 11 and 4.
        plateRot.z -= d;
      }
      break;
    }
    case 3:
    case 4: {
      const float e = (PointersController::counter == 3 ? 1.0f : -1.0f) * plateSpeed * dt;
      if (within(plateRot.z + e, minPlateAngle, maxPlateAngle)) {
        plateRot.z += e;
      }
      break;
    }
    default:
      break;
  }
  arm->set_local_euler_angles(armRot);
  plate->set_local_euler_angles(plateRot);
}

void register_rotate_pos_1c(engine::Registry& r) {
  r.component<RotatePos1C>("RotatePos1C")
      .field("arm", &RotatePos1C::arm)
      .field("plate", &RotatePos1C::plate)
      .field("armSpeed", &RotatePos1C::armSpeed)
      .field("plateSpeed", &RotatePos1C::plateSpeed)
      .field("minArmAngle", &RotatePos1C::minArmAngle)
      .field("maxArmAngle", &RotatePos1C::maxArmAngle)
      .field("minPlateAngle", &RotatePos1C::minPlateAngle)
      .field("maxPlateAngle", &RotatePos1C::maxPlateAngle)
      .state("armRot", &RotatePos1C::armRot)
      .state("plateRot", &RotatePos1C::plateRot);
}
