#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/renderer.h"

namespace render {

/// A triangle mesh: interleaved position and normal, three floats each.
struct MeshData {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
};

/// The unit mesh of a shape, spanning -0.5..0.5 on each axis (a plane lies
/// at y = 0 and faces +Y; a cylinder stands along Y).
MeshData unit_mesh(engine::MeshShape shape);

}  // namespace render
