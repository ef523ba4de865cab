#pragma once

#include <SDL.h>

namespace engine {
class DrivingControls;
class World;
}  // namespace engine

namespace app {

/// The driving controls the player drives with now: the first live ones on
/// an active object, or nullptr while no machine is being driven.
engine::DrivingControls* live_driving_controls(engine::World& world);

/// Keys the player drives with: arrows or WASD for gas, brake and steering,
/// space to brake. They feed the scene's on-screen driving controls, exactly
/// as holding their touch buttons would.
class DrivingKeys {
 public:
  /// True when the key is one of the driving keys (and so taken).
  bool key(engine::World& world, SDL_Keycode key, bool down);
  /// Lets go of every key (the window lost focus).
  void release_all(engine::World& world);

 private:
  enum Action { gas, brake, left, right, kActions };
  void apply(engine::World& world, Action action, bool down);

  // Two keys may hold the same action (W and Up); it ends when both are up.
  int held_[kActions] = {};
};

/// Escape: opens the scene's pause panel through its pause button, or
/// closes an open pause panel through its resume button. False when the
/// scene has neither.
bool toggle_pause(engine::World& world);

}  // namespace app
