#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that slides a part sideways. Buttons bind press to a set handler and release to its clear handler.
class controller : public engine::Component {
 public:
  // Hold flags, shared by every controller in every scene; polled by `LongPress`.
  inline static bool isControl_1 = false;
  inline static bool isControl_2 = false;

  void BoolTrue_1();
  void BoolFalse_1();
  void BoolTrue_2();
  void BoolFalse_2();
};

void register_controller(engine::Registry& r);
