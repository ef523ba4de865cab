#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Swings the part `A25` about its own y axis while a `RotateController` flag
/// is held: local yaw from 3 to 180 degrees. In level 1 it also hands the hint
/// over from `F1` to `F2` once the part has swung past 65 degrees.
class LongPressRotate : public engine::Component {
 public:
  /// The part that turns.
  engine::Ref<engine::Object> A25;
  /// Hint objects.
  engine::Ref<engine::Object> F1;
  engine::Ref<engine::Object> F2;

  void on_started() override;
  void on_frame() override;

  /// True until the F1-to-F2 hand-over has happened.
  bool hint_pending() const { return isok; }

 private:
  friend void register_long_press_rotate(engine::Registry& r);
  float directionZ = 0.2f;
  bool isok = true;
};

void register_long_press_rotate(engine::Registry& r);
