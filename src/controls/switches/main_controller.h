#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that raises and lowers a boom. Buttons bind press to a set handler and release to its clear handler.
class Main_Controller : public engine::Component {
 public:
  // Hold flags, shared by every Main_Controller in every scene; polled by `Main_LongPress`.
  inline static bool isControlMain_1 = false;
  inline static bool isControlMain_2 = false;

  void MainBoolTrue_1();
  void MainBoolFalse_1();
  void MainBoolTrue_2();
  void MainBoolFalse_2();
};

void register_main_controller(engine::Registry& r);
