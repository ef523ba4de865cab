#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The hold flags of the hook that runs up and down (`LongPressUpdown`).
/// A button sets a flag on press and clears it on release.
class UpdownController : public engine::Component {
 public:
  // Shared by every UpdownController in every scene and kept across scene loads.
  inline static bool isControlUpdown_1 = false;
  inline static bool isControlUpdown_2 = false;

  void BoolTrueUpdown_1() { isControlUpdown_1 = true; }
  void BoolFalseUpdown_1() { isControlUpdown_1 = false; }
  void BoolTrueUpdown_2() { isControlUpdown_2 = true; }
  void BoolFalseUpdown_2() { isControlUpdown_2 = false; }
};

void register_updown_controller(engine::Registry& r);
