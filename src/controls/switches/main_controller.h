#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the boom (`Main_LongPress`).
/// A button sets a flag on press and clears it on release.
class Main_Controller : public engine::Component {
 public:
  // Shared by every Main_Controller in every scene and kept across scene loads.
  inline static bool isControlMain_1 = false;
  inline static bool isControlMain_2 = false;

  void MainBoolTrue_1() { isControlMain_1 = true; }
  void MainBoolFalse_1() { isControlMain_1 = false; }
  void MainBoolTrue_2() { isControlMain_2 = true; }
  void MainBoolFalse_2() { isControlMain_2 = false; }
};

void register_main_controller(engine::Registry& r);
