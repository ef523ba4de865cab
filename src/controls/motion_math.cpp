/*
 * Shared vector helpers for moving and facing, both guarding the case of zero distance, where no
 * direction exists.
 */
#include "controls/motion_math.h"

#include <glm/geometric.hpp>

#include "platform/core/object.h"

engine::Vec3 move_towards(engine::Vec3 current, engine::Vec3 target, float max_distance) {
  const engine::Vec3 offset = target - current;
  const float distance = glm::length(offset);
  if (distance <= max_distance || distance == 0.0f) {
    return target;
  }
  // Dividing by the distance gives a unit direction: offset (3, 4, 0) with a limit of 1 moves
  // (0.6, 0.8, 0).
  return current + offset / distance * max_distance;
}

void face_point(engine::Object& object, engine::Vec3 point, engine::Vec3 up) {
  if (glm::length(point - object.position()) < 1e-6f) {
    return;
  }
  object.look_at(point, up);
}
