#pragma once

#include "platform/core/math.h"

namespace engine {
class World;
}

namespace render {

/// Where the player hears from: the camera the frame is drawn from.
struct Listener {
  bool found = false;
  engine::Vec3 position{0.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The camera the window draws from: the last live cinematic or close
/// camera, else the driving camera; a driving camera that nothing moves
/// hears from the vehicle it shows. `found` is false without a camera.
Listener find_listener(engine::World& world);

/// How a spatial sound reaches the listener: its level (1 within a few
/// metres, falling with distance, 0 at `range`) and its side (-1 left .. 1
/// right, from the listener's facing).
struct Placement {
  float gain = 1.0f;
  float pan = 0.0f;
};
Placement place(const Listener& listener, engine::Vec3 at, float range);

}  // namespace render
