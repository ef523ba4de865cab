#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that pitches a part up and down. Buttons bind press to a set handler and release to its clear handler.
class R_Controller : public engine::Component {
 public:
  // Hold flags, shared by every R_Controller in every scene; polled by `R_Longpress`.
  inline static bool isControlRotate_R_1 = false;
  inline static bool isControlRotate_R_2 = false;

  void R_RotateBoolTrue_1();
  void R_RotateBoolFalse_1();
  void R_RotateBoolTrue_2();
  void R_RotateBoolFalse_2();
};

void register_r_controller(engine::Registry& r);
