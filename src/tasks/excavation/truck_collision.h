#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"
#include "state/level_loss.h"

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
  /// Starts FailDelay for `reason`. The first loss started is the first to
  /// end, and so the one that fails the level: its reason is kept for the
  /// failed panel.
  void start_fail(level_loss::Reason reason);

  level_loss::Reason fail_reason_ = level_loss::Reason::none;
};

void register_truck_collision(engine::Registry& r);
