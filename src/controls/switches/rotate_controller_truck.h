#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that tips the truck body. Buttons bind press to a set handler and release to its clear handler.
class RotateController_Truck : public engine::Component {
 public:
  // Hold flags, shared by every RotateController_Truck in every scene; polled by `LongPressRotate_Truck`.
  inline static bool isControlRotate_1_Truck = false;
  inline static bool isControlRotate_2_Truck = false;

  void RotateBoolTrue_1_Truck();
  void RotateBoolFalse_1_Truck();
  void RotateBoolTrue_2_Truck();
  void RotateBoolFalse_2_Truck();
};

void register_rotate_controller_truck(engine::Registry& r);
