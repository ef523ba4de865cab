#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Collider;
class Object;
class Registry;
struct Collision;
}  // namespace engine

/// On the dumper: offers the dump controls on a "ControlOpen" marker, wins
/// the level on "Finish" and loses it on a "Fail" marker or on hitting an
/// object tagged "Public".
class TruckCollision : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  ObjectRef Dumper_Control;
  ObjectRef Build_Box;

  void on_trigger_begin(engine::Collider& other) override;
  void on_collision_begin(const engine::Collision& hit) override;

 private:
  friend void register_truck_collision(engine::Registry& r);

  engine::Sequence DelayFinish();
  engine::Sequence FailDelay();
};

void register_truck_collision(engine::Registry& r);
