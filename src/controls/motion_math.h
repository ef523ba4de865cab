#pragma once

#include "platform/core/math.h"

namespace engine {
class Object;
}

/// `current` moved straight toward `target` by at most `max_distance`; lands
/// exactly on `target` once it is within reach.
engine::Vec3 move_towards(engine::Vec3 current, engine::Vec3 target, float max_distance);

/// Turns `object`'s +Z toward a world point with `up` as the up hint. Keeps the
/// present facing when the point is where the object stands, where no facing
/// is defined (turning to a default pose there would be a visible jerk).
void face_point(engine::Object& object, engine::Vec3 point, engine::Vec3 up);
