#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Tilts the crane part `A25` about its own x axis while a
/// `RotateController_Crane` flag is held: local pitch from 3 to 43 degrees.
class LongPressRotate_Crane : public engine::Component {
 public:
  /// The crane part that turns.
  engine::Ref<engine::Object> A25;

  void on_frame() override;

 private:
  friend void register_long_press_rotate_crane(engine::Registry& r);
  float directionZ = 0.2f;
};

void register_long_press_rotate_crane(engine::Registry& r);
