/*
 * Works out where the player hears from and how loud and how far to one side a sound arrives
 * there. find_listener() picks a camera, or the vehicle it shows, and place() turns a sound's
 * position into a gain and a pan relative to that listener.
 */
#include "platform/audio/output/listener.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/camera.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"

namespace render {

namespace {

// Within this many metres a sound is at its full level; beyond, it falls as
// one over the distance.
constexpr float kFullLevelDistance = 10.0f;
// The last quarter of a source's range fades it to silence, so nothing cuts off.
constexpr float kFadeShare = 0.25f;

}  // namespace

Listener find_listener(engine::World& world) {
  const engine::Camera* close = nullptr;
  const engine::Camera* driving = nullptr;
  world.scenes().for_each_component(
      engine::ComponentReach::active_objects, [&](engine::Component& component) {
        if (const auto* camera = dynamic_cast<const engine::Camera*>(&component);
            camera != nullptr && camera->is_live()) {
          (camera->object().get_component<engine::DrivingCamera>() != nullptr ? driving : close) =
              camera;
        }
        return true;
      });
  const engine::Camera* camera = close != nullptr ? close : driving;
  Listener listener;
  if (camera == nullptr) {
    return listener;
  }
  const engine::Object& object = camera->object();
  listener.found = true;
  listener.position = object.position();
  listener.rotation = object.rotation();
  const auto* chase = object.get_component<engine::DrivingCamera>();
  const auto* follow = object.get_component<engine::CameraFollow>();
  // Without a live CameraFollow the camera's own position is not used if a vehicle can be found:
  // first the camera's target, then the first vehicle in the world. With neither, the camera's
  // pose stands.
  if (chase != nullptr && (follow == nullptr || !follow->is_live())) {
    const engine::Vehicle* shown = chase->target().get();
    if (shown == nullptr) {
      shown = engine::find_first_vehicle(world);
    }
    if (shown != nullptr) {
      listener.position = shown->object().position();
      listener.rotation = shown->object().rotation();
    }
  }
  return listener;
}

Placement place(const Listener& listener, engine::Vec3 at, float range) {
  // Without a listener the sound plays at full gain in the centre.
  if (!listener.found) {
    return {};
  }
  // The inverse rotation turns the offset into the listener's own axes, so x tells the side.
  const engine::Vec3 seen = glm::inverse(listener.rotation) * (at - listener.position);
  const float distance = glm::length(seen);
  Placement placement;
  placement.gain = kFullLevelDistance / std::max(kFullLevelDistance, distance);
  const float fade_from = range * (1.0f - kFadeShare);
  // With range 40 the fade starts at 30 m: at 35 m the gain of 10/35 is halved to about 0.14, and
  // from 40 m on it is 0.
  if (distance > fade_from) {
    placement.gain *= std::clamp((range - distance) / (range * kFadeShare), 0.0f, 1.0f);
  }
  // Near the listener a sound is not thrown to one side.
  placement.pan = std::clamp(seen.x / std::max(distance, kFullLevelDistance), -1.0f, 1.0f);
  return placement;
}

}  // namespace render
