#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The front arm and the bucket (plate) it carries, on motion codes 1-4: the
/// arm swings about z (codes 1/2) with the plate counter-turned so that it
/// keeps its attitude, and the plate tilts on its own (codes 3/4). A step that
/// would leave its range is skipped, not clamped.
class RotatePos1C : public engine::Component {
 public:
  /// The front arm and the bucket it carries.
  engine::Ref<engine::Object> arm;
  engine::Ref<engine::Object> plate;
  /// Degrees per second.
  float armSpeed = 0.0f;
  float plateSpeed = 0.0f;
  /// Allowed ranges of the z Euler angles, degrees; swapped if reversed.
  float minArmAngle = 0.0f;
  float maxArmAngle = 0.0f;
  float minPlateAngle = 0.0f;
  float maxPlateAngle = 0.0f;

  void on_started() override;
  void on_frame() override;

  engine::Vec3 arm_rotation() const { return armRot; }
  engine::Vec3 plate_rotation() const { return plateRot; }

 private:
  friend void register_rotate_pos_1c(engine::Registry& r);
  engine::Vec3 armRot{0.0f};
  engine::Vec3 plateRot{0.0f};
};

void register_rotate_pos_1c(engine::Registry& r);
