#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the truck's tipping body (`LongPressRotate_Truck`).
/// A button sets a flag on press and clears it on release.
class RotateController_Truck : public engine::Component {
 public:
  // Shared by every RotateController_Truck in every scene and kept across scene loads.
  inline static bool isControlRotate_1_Truck = false;
  inline static bool isControlRotate_2_Truck = false;

  void RotateBoolTrue_1_Truck() { isControlRotate_1_Truck = true; }
  void RotateBoolFalse_1_Truck() { isControlRotate_1_Truck = false; }
  void RotateBoolTrue_2_Truck() { isControlRotate_2_Truck = true; }
  void RotateBoolFalse_2_Truck() { isControlRotate_2_Truck = false; }
};

void register_rotate_controller_truck(engine::Registry& r);
