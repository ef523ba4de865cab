#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Turns `target` about its chosen axis while motion code 11 (+) or 12 (-)
/// stands, clamped to [`minValue`, `maxValue`]. On the x axis it reports
/// "load" and "Unload" as the part passes through the loading range.
class RotatePosZ : public engine::Component {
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
  engine::Vec3 myRotation{0.0f};
};

void register_rotate_pos_z(engine::Registry& r);
