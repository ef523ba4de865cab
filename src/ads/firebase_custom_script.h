#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Starts the analytics service and reports "Game_Started" once per start of
/// its scene, when the service's dependencies are all present.
class FireBaseCustomScript : public engine::Component {
 public:
  void on_started() override;
};

void register_firebase_custom_script(engine::Registry& r);
