#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Tips the truck part `A25` about its own x axis while a
/// `RotateController_Truck` flag is held: local pitch from 314 to 357 degrees.
class LongPressRotate_Truck : public engine::Component {
 public:
  /// The truck part that turns.
  engine::Ref<engine::Object> A25;

  void on_frame() override;

 private:
  friend void register_long_press_rotate_truck(engine::Registry& r);
  float directionZ = 0.2f;
};

void register_long_press_rotate_truck(engine::Registry& r);
