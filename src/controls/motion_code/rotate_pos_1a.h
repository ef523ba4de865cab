#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Turns `target` about one chosen axis while motion codes 5-10 stand (5/6 z,
/// 7/8 x, 9/10 y), clamped to [`minValue`, `maxValue`].
class RotatePos1A : public engine::Component {
 public:
  enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

  /// Degrees per second, 0 to 100.
  float speed = 0.0f;
  /// Allowed range of the driven Euler angle, degrees; swapped if reversed.
  float minValue = 0.0f;
  float maxValue = 0.0f;
  /// The part that turns.
  engine::Ref<engine::Object> target;
  RotAxis myRotAxis = RotAxis::XAxis;

  void on_started() override;
  void on_frame() override;

  engine::Vec3 rotation() const { return myRotation; }

 private:
  friend void register_rotate_pos_1a(engine::Registry& r);
  engine::Vec3 myRotation{0.0f};
};

void register_rotate_pos_1a(engine::Registry& r);
