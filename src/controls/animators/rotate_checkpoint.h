#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Spins its object about one own axis by a fixed amount per frame (a wheel,
/// a checkpoint marker). x wins over y, y over z.
class RotateCheckpoint : public engine::Component {
 public:
  /// Degrees per frame, not scaled by the frame time.
  float rotateSpeed = 2.0f;
  bool rotateX = false;
  bool rotateY = false;
  bool rotateZ = false;

  void on_frame() override;
};

void register_rotate_checkpoint(engine::Registry& r);
