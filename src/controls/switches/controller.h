#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the sliding part (`LongPress`).
/// A button sets a flag on press and clears it on release.
class controller : public engine::Component {
 public:
  // Shared by every controller in every scene and kept across scene loads.
  inline static bool isControl_1 = false;
  inline static bool isControl_2 = false;

  void BoolTrue_1() { isControl_1 = true; }
  void BoolFalse_1() { isControl_1 = false; }
  void BoolTrue_2() { isControl_2 = true; }
  void BoolFalse_2() { isControl_2 = false; }
};

void register_controller(engine::Registry& r);
