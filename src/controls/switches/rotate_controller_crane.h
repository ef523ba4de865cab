#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the crane's tilting part (`LongPressRotate_Crane`).
/// A button sets a flag on press and clears it on release.
class RotateController_Crane : public engine::Component {
 public:
  // Shared by every RotateController_Crane in every scene and kept across scene loads.
  inline static bool isControlRotate_1_Crane = false;
  inline static bool isControlRotate_2_Crane = false;

  void RotateBoolTrue_1_Crane() { isControlRotate_1_Crane = true; }
  void RotateBoolFalse_1_Crane() { isControlRotate_1_Crane = false; }
  void RotateBoolTrue_2_Crane() { isControlRotate_2_Crane = true; }
  void RotateBoolFalse_2_Crane() { isControlRotate_2_Crane = false; }
};

void register_rotate_controller_crane(engine::Registry& r);
