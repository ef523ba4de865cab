#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Registry;
}

/// The level handler of the "HouseConstruction" scene. It takes over the
/// scene when it starts; the road scene's pause reaches it through
/// `instance` to stop its level timer.
class GamePlay_Handler : public engine::Component {
 public:
  /// The handler of the running house scene; empty once that scene has ended.
  static inline engine::Ref<GamePlay_Handler> instance;

  bool m_startTimer = false;  // the level timer runs while true; initial value from the scene

  void on_started() override;
};

void register_gameplay_handler(engine::Registry& r);
