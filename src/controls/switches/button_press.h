#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Gives a control button its pressed and released look through the animator
/// on its own object.
class ButtonPress : public engine::Component {
 public:
  void Press();
  void Release();
};

void register_button_press(engine::Registry& r);
