#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The splash screen: moves on to build index 1 five seconds after its scene starts.
class Splash : public engine::Component {
 public:
  void on_started() override;
  void LoadScene();
};

void register_splash(engine::Registry& r);
