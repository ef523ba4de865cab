#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the swinging part (`LongPressRotate`).
/// A button sets a flag on press and clears it on release.
class RotateController : public engine::Component {
 public:
  // Shared by every RotateController in every scene and kept across scene loads.
  inline static bool isControlRotate_1 = false;
  inline static bool isControlRotate_2 = false;

  void RotateBoolTrue_1() { isControlRotate_1 = true; }
  void RotateBoolFalse_1() { isControlRotate_1 = false; }
  void RotateBoolTrue_2() { isControlRotate_2 = true; }
  void RotateBoolFalse_2() { isControlRotate_2 = false; }
};

void register_rotate_controller(engine::Registry& r);
