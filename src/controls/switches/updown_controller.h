#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The pair of buttons that runs a part in and out. Buttons bind press to a set handler and release to its clear handler.
class UpdownController : public engine::Component {
 public:
  // Hold flags, shared by every UpdownController in every scene; polled by `LongPressUpdown`.
  inline static bool isControlUpdown_1 = false;
  inline static bool isControlUpdown_2 = false;

  void BoolTrueUpdown_1();
  void BoolFalseUpdown_1();
  void BoolTrueUpdown_2();
  void BoolFalseUpdown_2();
};

void register_updown_controller(engine::Registry& r);
