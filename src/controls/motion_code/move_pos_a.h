#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Slides `target` between two local positions: toward `forwardPos` while
/// motion code 13 stands, toward `rearPos` on code 14, landing exactly on each.
class MovePosA : public engine::Component {
 public:
  /// The part that slides.
  engine::Ref<engine::Object> target;
  /// Units per second, 0 to 10.
  float speed = 0.0f;
  /// End positions, in the part's parent-relative coordinates.
  engine::Vec3 forwardPos{0.0f};
  engine::Vec3 rearPos{0.0f};

  void on_frame() override;
};

void register_move_pos_a(engine::Registry& r);
