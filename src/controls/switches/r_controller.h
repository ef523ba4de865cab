#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the pitching jib (`R_Longpress`).
/// A button sets a flag on press and clears it on release.
class R_Controller : public engine::Component {
 public:
  // Shared by every R_Controller in every scene and kept across scene loads.
  inline static bool isControlRotate_R_1 = false;
  inline static bool isControlRotate_R_2 = false;

  void R_RotateBoolTrue_1() { isControlRotate_R_1 = true; }
  void R_RotateBoolFalse_1() { isControlRotate_R_1 = false; }
  void R_RotateBoolTrue_2() { isControlRotate_R_2 = true; }
  void R_RotateBoolFalse_2() { isControlRotate_R_2 = false; }
};

void register_r_controller(engine::Registry& r);
