#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Collider;
class Object;

/// A solid contact as seen from one side: everything describes the OTHER side.
struct Collision {
  Ref<Collider> collider;  ///< the other collider
  Ref<Object> object;      ///< the object that carries the other collider
  std::string tag;         ///< that object's tag
  Vec3 point{0.0f};        ///< a contact point, world metres
};

}  // namespace engine
