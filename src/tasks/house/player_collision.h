#pragma once

#include "platform/core/component.h"

namespace engine {
class Collider;
class Registry;
}  // namespace engine

/// The house level task, on the walking player and on the level's vehicle:
/// a "Car" marker puts the player into the car, a "CheckPoint" counts bonus
/// and the "Parking" place ends the level, with the final cutscene or, in
/// house level 3, with the camera circling the parked car for 8 s.
class PlayerCollision : public engine::Component {
 public:
  void on_trigger_begin(engine::Collider& other) override;

  /// Reached through the delayed call of the same name only.
  void Level_Complete();
};

void register_player_collision(engine::Registry& r);
