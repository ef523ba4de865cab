#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/renderer.h"

namespace render {

/// A triangle mesh: interleaved position and normal, three floats each.
struct MeshData {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;
};

/// What tells two meshes apart: the shape and its detail as shares of the
/// renderer's size (a bevel of 5 cm on a 1 m box is 0.05 of its side).
/// Two renderers with the same key share one mesh.
struct MeshKey {
  engine::MeshShape shape = engine::MeshShape::box;
  /// The detail per axis, in thousandths of the size; all 0 for the shapes
  /// that have no detail.
  std::int16_t x = 0, y = 0, z = 0;
  auto operator<=>(const MeshKey&) const = default;
};

/// The key of a renderer's mesh: its shape, detail (metres) and size.
MeshKey mesh_key(engine::MeshShape shape, float detail, engine::Vec3 size);

/// The mesh of a key, spanning -0.5..0.5 on each axis, to be scaled by the
/// renderer's size (a plane lies at y = 0 and faces +Y; round shapes stand
/// along Y). Normals are such that the inverse transpose of that scale
/// turns them square to the scaled surface.
MeshData build_mesh(const MeshKey& key);

}  // namespace render
