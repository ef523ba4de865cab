#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/renderer.h"
#include "platform/media/terrain_shape.h"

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
  /// A terrain's hills: its seed and octaves, and the flat middle (x, z)
  /// and the slopes' reach (blend_x, blend_z) in thousandths of the size.
  std::int32_t seed = 0;
  std::int16_t octaves = 0, blend_x = 0, blend_z = 0;
  bool open_middle = false;
  auto operator<=>(const MeshKey&) const = default;
};

/// The key of a renderer's mesh: its shape, detail (metres) and size.
MeshKey mesh_key(engine::MeshShape shape, float detail, engine::Vec3 size);

/// The key of a terrain of `size` shaped by `params` (metres): terrains
/// whose flat middle and slopes are the same shares of their size share a mesh.
MeshKey terrain_key(const engine::TerrainParams& params, engine::Vec3 size);

/// The mesh of a key, spanning -0.5..0.5 on each axis, to be scaled by the
/// renderer's size (a plane lies at y = 0 and faces +Y; round shapes stand
/// along Y). Normals are such that the inverse transpose of that scale
/// turns them square to the scaled surface. A terrain's heights run from
/// its flat middle at -0.5 to its highest hill at 0.5.
MeshData build_mesh(const MeshKey& key);

}  // namespace render
