#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that swings a part left and right. Buttons bind press to a set handler and release to its clear handler.
class RotateController : public engine::Component {
 public:
  // Hold flags, shared by every RotateController in every scene; polled by `LongPressRotate`.
  inline static bool isControlRotate_1 = false;
  inline static bool isControlRotate_2 = false;

  void RotateBoolTrue_1();
  void RotateBoolFalse_1();
  void RotateBoolTrue_2();
  void RotateBoolFalse_2();
};

void register_rotate_controller(engine::Registry& r);
