#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Pauses all audio while its object is active and enabled; placed on a
/// panel, the game is silent while that panel shows.
class SoundController : public engine::Component {
 public:
  void on_enabled() override;
  void on_disabled() override;
};

void register_sound_controller(engine::Registry& r);
