/*
 * Checks the meshes that build_mesh makes from a key, for the simple shapes and for terrain.
 * Shape, detail and size become a key, and the key alone becomes the mesh, so equal keys stand for
 * equal geometry. Vertices are read as six floats, position first and normal after, in a unit box
 * centred on the origin. The real size comes in only where a check needs metres or scaled normals,
 * and the terrain tests share one valley and its size for that.
 */
#include "platform/render/mesh_library.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <gtest/gtest.h>

namespace {

using engine::MeshShape;

struct MeshCase {
  const char* name;
  MeshShape shape;
  float detail;
  engine::Vec3 size;
  /// Every normal points away from the middle (the shape is convex).
  bool convex;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MeshCase to print names in place of raw bytes.
void PrintTo(const MeshCase& c, std::ostream* out) {
  *out << c.name;
}

const MeshCase kMeshCases[] = {
    {"box", MeshShape::box, 0.0f, {1, 1, 1}, true},
    {"cylinder", MeshShape::cylinder, 0.0f, {1, 2, 1}, true},
    {"sphere", MeshShape::sphere, 0.0f, {1, 1, 1}, true},
    {"rounded_box", MeshShape::rounded_box, 0.1f, {2.4f, 1.0f, 4.0f}, true},
    {"rounded_box_thin", MeshShape::rounded_box, 0.5f, {0.2f, 1.0f, 1.0f}, true},
    {"cone", MeshShape::cone, 0.3f, {1, 1, 1}, true},
    {"cone_point", MeshShape::cone, 0.0f, {1, 1, 1}, true},
    {"wedge", MeshShape::wedge, 0.4f, {1, 1, 1}, true},
    {"ramp", MeshShape::wedge, 0.0f, {1, 1, 1}, true},
    {"tube", MeshShape::tube, 0.7f, {1, 1, 1}, false},
    {"tyre", MeshShape::tyre, 0.6f, {1.2f, 0.45f, 1.2f}, false},
    {"track", MeshShape::track, 0.2f, {0.6f, 1.1f, 4.2f}, false},
    {"terrain", MeshShape::terrain, 0.0f, {800, 60, 800}, false},
};

class MeshLibraryTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshLibraryTest, FillsItsUnitBoxWithWholeTrianglesAndUnitNormals) {
  const MeshCase& c = GetParam();
  const render::MeshData mesh = render::build_mesh(render::mesh_key(c.shape, c.detail, c.size));
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.vertices.size() % 6, 0u);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  const std::size_t count = mesh.vertices.size() / 6;
  for (const std::uint32_t index : mesh.indices) {
    ASSERT_LT(index, count);
  }
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (std::size_t v = 0; v < count; ++v) {
    const glm::vec3 p(mesh.vertices[v * 6], mesh.vertices[v * 6 + 1], mesh.vertices[v * 6 + 2]);
    const glm::vec3 n(mesh.vertices[v * 6 + 3], mesh.vertices[v * 6 + 4], mesh.vertices[v * 6 + 5]);
    low = glm::min(low, p);
    high = glm::max(high, p);
    ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << "vertex " << v;
    // With the centre inside a convex shape, an outward normal never has a negative dot product
    // with its position. A face whose plane runs through the centre gives zero, hence the
    // tolerance. Points within 0.05 of the centre are skipped because their direction says too
    // little.
    if (c.convex && glm::length(p) > 0.05f) {
      EXPECT_GT(glm::dot(n, p), -1e-3f) << "vertex " << v << " faces inwards";
    }
  }
  // The bounds are the same for a 1 x 1 x 1 box and an 800 x 60 x 800 terrain, and the mesh has to
  // reach both sides on the three axes.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(low[k], -0.5f, 1e-3f) << "axis " << k;
    EXPECT_NEAR(high[k], 0.5f, 1e-3f) << "axis " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, MeshLibraryTest, ::testing::ValuesIn(kMeshCases),
                         [](const auto& mesh_info) { return std::string(mesh_info.param.name); });

TEST(MeshKey, RenderersWithTheSameShapeShareOneMeshWhateverTheirSize) {
  using render::mesh_key;
  // A bevel in metres is a share of the size: the same share, the same mesh.
  EXPECT_EQ(mesh_key(MeshShape::rounded_box, 0.1f, {1, 1, 1}),
            mesh_key(MeshShape::rounded_box, 0.2f, {2, 2, 2}));
  // The bevel is 0.1 of the first box but 0.05 of the second, so the two can't share a mesh.
  EXPECT_NE(mesh_key(MeshShape::rounded_box, 0.1f, {1, 1, 1}),
            mesh_key(MeshShape::rounded_box, 0.1f, {2, 2, 2}));
  // The simple shapes have no detail: one mesh each.
  EXPECT_EQ(mesh_key(MeshShape::box, 0.3f, {4, 0.1f, 4}),
            mesh_key(MeshShape::box, 0.0f, {1, 1, 1}));
  EXPECT_EQ(mesh_key(MeshShape::cylinder, 0.0f, {1, 2, 1}),
            mesh_key(MeshShape::cylinder, 0.0f, {3, 1, 3}));
  EXPECT_NE(mesh_key(MeshShape::tyre, 0.6f, {1, 1, 1}), mesh_key(MeshShape::tyre, 0.5f, {1, 1, 1}));
  EXPECT_NE(mesh_key(MeshShape::box, 0.0f, {1, 1, 1}), mesh_key(MeshShape::plane, 0.0f, {1, 1, 1}));
}

/// A valley: a 400 m square of flat ground in a 2 km terrain whose hills
/// rise to 120 m over 150 m.
engine::TerrainParams valley_params(bool open_middle) {
  engine::TerrainParams params;
  params.seed = 7;
  params.octaves = 4;
  params.flat_width = 400.0f;
  params.flat_depth = 400.0f;
  params.blend = 150.0f;
  params.open_middle = open_middle;
  return params;
}

constexpr engine::Vec3 kValleySize{2000.0f, 120.0f, 2000.0f};

glm::vec3 position_of(const render::MeshData& mesh, std::uint32_t v) {
  return {mesh.vertices[v * 6], mesh.vertices[v * 6 + 1], mesh.vertices[v * 6 + 2]};
}

glm::vec3 normal_of(const render::MeshData& mesh, std::uint32_t v) {
  return {mesh.vertices[v * 6 + 3], mesh.vertices[v * 6 + 4], mesh.vertices[v * 6 + 5]};
}

TEST(TerrainMesh, IsFlatAtTheBottomInTheMiddleAndRisesIntoHillsAroundIt) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "open middle" : "closed middle");
    const render::MeshData mesh =
        render::build_mesh(render::terrain_key(valley_params(open), kValleySize));
    // Half of the 400 m flat square in mesh units: 200 / 2000 = 0.1.
    const float half_flat = 200.0f / kValleySize.x;
    float highest_near = -1.0f;  // within the first 30 m past the flat edge
    int triangles_inside = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      glm::vec3 middle(0.0f);
      for (int k = 0; k < 3; ++k) {
        middle += position_of(mesh, mesh.indices[t + k]) / 3.0f;
      }
      // Judged by the centroid, because a triangle just outside the hole can have corners exactly
      // on its edge.
      if (std::abs(middle.x) < half_flat && std::abs(middle.z) < half_flat) {
        ++triangles_inside;
      }
    }
    const std::size_t count = mesh.vertices.size() / 6;
    for (std::uint32_t v = 0; v < count; ++v) {
      const glm::vec3 p = position_of(mesh, v);
      // How far the larger coordinate lies past the square, negative within it: x = 0.13 and z =
      // 0.05 give 0.13 - 0.1 = 0.03, or 60 m.
      const float outside = std::max(std::abs(p.x), std::abs(p.z)) - half_flat;
      if (outside <= 1e-5f) {
        ASSERT_NEAR(p.y, -0.5f, 1e-5f) << "the flat middle at " << p.x << ", " << p.z;
        // Lit as the level's ground beside it: straight up, once scaled.
        const glm::vec3 up = glm::normalize(normal_of(mesh, v) /
                                            glm::vec3(kValleySize.x, kValleySize.y, kValleySize.z));
        ASSERT_GT(up.y, 0.999f) << "the flat middle at " << p.x << ", " << p.z;
      } else if (outside < 30.0f / kValleySize.x) {
        // The band is 30 / 2000 = 0.015 wide. Its highest point has to stay under -0.3, which is
        // 0.2 x 120 = 24 m above the floor.
        highest_near = std::max(highest_near, p.y);
      }
    }
    // The slope starts gently at the flat edge: no cliff at the site's wall.
    EXPECT_LT(highest_near, -0.5f + 0.2f);
    if (open) {
      EXPECT_EQ(triangles_inside, 0) << "the level's ground shows in the open middle";
    } else {
      EXPECT_GT(triangles_inside, 0);
    }
  }
}

TEST(TerrainMesh, VertexNormalsAgreeWithTheTrianglesOnceScaled) {
  const render::MeshData mesh =
      render::build_mesh(render::terrain_key(valley_params(true), kValleySize));
  const glm::vec3 size(kValleySize.x, kValleySize.y, kValleySize.z);
  int steep = 0;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t];
    const std::uint32_t b = mesh.indices[t + 1];
    const std::uint32_t c = mesh.indices[t + 2];
    // The triangle's face in metres, and its vertices' normals turned the
    // way the renderer turns them (the inverse transpose of the scale).
    const glm::vec3 face =
        glm::normalize(glm::cross((position_of(mesh, b) - position_of(mesh, a)) * size,
                                  (position_of(mesh, c) - position_of(mesh, a)) * size));
    // The order a, b, c sets the sign of the cross product, so this pins the winding too.
    ASSERT_GT(face.y, 0.0f) << "triangle " << t / 3 << " faces down";
    // Counts faces tilted by more than about 26 degrees (cosine 0.9), so that the agreement is not
    // shown on flat ground alone.
    steep += face.y < 0.9f ? 1 : 0;
    for (const std::uint32_t v : {a, b, c}) {
      const glm::vec3 n = glm::normalize(normal_of(mesh, v) / size);
      // A dot product of 0.8 allows about 37 degrees between them, since a vertex normal need not
      // match one flat triangle exactly.
      EXPECT_GT(glm::dot(n, face), 0.8f) << "vertex " << v << " of triangle " << t / 3;
    }
  }
  EXPECT_GT(steep, 0) << "some slopes are steeper than 25 degrees";
}

TEST(TerrainMesh, TheSameHillsComeFromTheSameParameters) {
  const render::MeshKey key = render::terrain_key(valley_params(true), kValleySize);
  EXPECT_EQ(render::build_mesh(key).vertices, render::build_mesh(key).vertices);
  // Twice the terrain with twice the flat middle and blend: the same mesh, scaled.
  engine::TerrainParams doubled = valley_params(true);
  doubled.flat_width *= 2.0f;
  doubled.flat_depth *= 2.0f;
  doubled.blend *= 2.0f;
  // Only the ratios count: 800 / 4000 equals 400 / 2000 for the flat square, and 300 / 4000 equals
  // 150 / 2000 for the blend. The height differs, 60 against 120, and leaves the key as it was.
  EXPECT_EQ(render::terrain_key(doubled, {4000.0f, 60.0f, 4000.0f}), key);

  engine::TerrainParams reseeded = valley_params(true);
  reseeded.seed = 8;
  const render::MeshKey other = render::terrain_key(reseeded, kValleySize);
  EXPECT_NE(other, key);
  EXPECT_NE(render::build_mesh(other).vertices, render::build_mesh(key).vertices);
  engine::TerrainParams closed = valley_params(false);
  EXPECT_NE(render::terrain_key(closed, kValleySize), key);
  // A terrain renderer without a shape of its own gets the default hills.
  EXPECT_EQ(render::mesh_key(MeshShape::terrain, 0.0f, kValleySize),
            render::terrain_key(engine::TerrainParams{}, kValleySize));
}

}  // namespace
