#pragma once

#include <cstdint>

namespace engine {

class Physics;

/// Where a live rigid body or collider sits in the physics service: a slot
/// and the serial of its registration. Serial 0 means not registered.
struct PhysicsLink {
  Physics* physics = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;

  bool registered() const { return serial != 0; }
};

}  // namespace engine
