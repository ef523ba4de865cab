#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Registry;
}

/// Turns its object by a fixed amount per frame about its own axes.
class AS_rotation : public engine::Component {
 public:
  /// Degrees per frame about own x, y, z; not scaled by the frame time.
  engine::Vec3 Speed{0.0f};

  void on_frame() override;
};

void register_as_rotation(engine::Registry& r);
