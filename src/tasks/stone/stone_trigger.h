#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Collider;
class Object;
class Registry;
}  // namespace engine

/// A stone dropped into the truck: its contact with "Stone_Fall" shows the
/// stone in the truck and wins the level 3 s later.
class Stone_Trigger : public engine::Component {
 public:
  engine::Ref<engine::Object> StoneInTruck;

  void on_trigger_begin(engine::Collider& other) override;

 private:
  friend void register_stone_trigger(engine::Registry& r);

  engine::Sequence Stone_Falling_Delay();
};

void register_stone_trigger(engine::Registry& r);
