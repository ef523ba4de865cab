#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Spins its object about the world axes on every physics step (the drill
/// parts, enabled by the level director's "drill" button).
class RotateGameObject : public engine::Component {
 public:
  /// Degrees per second about world x, y, z.
  float rot_speed_x = -2000.0f;
  float rot_speed_y = 0.0f;
  float rot_speed_z = 0.0f;

  void on_physics_step() override;
};

void register_rotate_game_object(engine::Registry& r);
