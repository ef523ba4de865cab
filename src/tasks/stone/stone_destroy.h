#pragma once

#include "platform/core/component.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Registry;
}

/// Removes its object a set time after it was activated (spawned dust and
/// debris); each activation starts the full countdown again.
class StoneDestroy : public engine::Component {
 public:
  float time = 0.0f;  // seconds of scaled time

  void on_enabled() override;

 private:
  friend void register_stone_destroy(engine::Registry& r);

  engine::Sequence DestroyItem();
};

void register_stone_destroy(engine::Registry& r);
