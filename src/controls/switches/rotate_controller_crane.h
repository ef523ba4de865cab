#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that tilts the crane part. Buttons bind press to a set handler and release to its clear handler.
class RotateController_Crane : public engine::Component {
 public:
  // Hold flags, shared by every RotateController_Crane in every scene; polled by `LongPressRotate_Crane`.
  inline static bool isControlRotate_1_Crane = false;
  inline static bool isControlRotate_2_Crane = false;

  void RotateBoolTrue_1_Crane();
  void RotateBoolFalse_1_Crane();
  void RotateBoolTrue_2_Crane();
  void RotateBoolFalse_2_Crane();
};

void register_rotate_controller_crane(engine::Registry& r);
