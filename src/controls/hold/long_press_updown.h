#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Runs its own object along its own z axis while an `UpdownController` flag
/// is held. The scene lines its own z up with the parent's +z: flag 1 runs
/// local z up to -1.6, flag 2 down to -5. In level 1, lowering past z = -3
/// swaps the hint `F3` for `F2`.
class LongPressUpdown : public engine::Component {
 public:
  /// Hint objects.
  engine::Ref<engine::Object> F3;
  engine::Ref<engine::Object> F2;

  void on_frame() override;

 private:
  friend void register_long_press_updown(engine::Registry& r);
  float directionZ = 0.2f;
};

void register_long_press_updown(engine::Registry& r);
