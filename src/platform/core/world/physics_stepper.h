#pragma once

namespace engine {

class World;

/// The one engine part that advances the physics world. The frame's physics
/// phase calls it once per fixed step, after the physics-step hooks; a
/// service that implements it is found by `World::add_service`.
class PhysicsStepper {
 public:
  /// One step of `step_seconds` scaled seconds, then its contact notifications.
  virtual void step_physics(World& world, float step_seconds) = 0;

 protected:
  ~PhysicsStepper() = default;
};

}  // namespace engine
