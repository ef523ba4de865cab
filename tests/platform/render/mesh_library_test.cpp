#include "platform/render/mesh_library.h"

#include <cmath>
#include <ostream>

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
    if (c.convex && glm::length(p) > 0.05f) {
      EXPECT_GT(glm::dot(n, p), -1e-3f) << "vertex " << v << " faces inwards";
    }
  }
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

}  // namespace
