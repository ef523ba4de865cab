/*
 * Builds the unit meshes as interleaved vertices and triangle indices. unit_mesh picks a builder;
 * box, plane and cylinder sides go through add_quad, while the cylinder caps and the sphere write
 * their vertices and indices directly. Vertices are shared only where the normal is the same, so
 * flat faces keep hard edges and the sphere shades smoothly.
 */
#include "platform/render/mesh_shapes.h"

#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>

namespace render {

namespace {

constexpr int kRoundSegments = 20;

// These six floats are the layout that vertex_count divides by and that SceneDrawer's attribute
// pointers describe; change all three together.
void add_vertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.vertices.insert(mesh.vertices.end(),
                       {position.x, position.y, position.z, normal.x, normal.y, normal.z});
}

std::uint32_t vertex_count(const MeshData& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size() / 6);
}

/// A flat quad of four corners in order, facing `normal`.
void add_quad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
              glm::vec3 normal) {
  // Must be read before the corners are added, as the indices are offsets from it. The third box
  // face starts at 8 and gives 8, 9, 10 and 8, 10, 11, so the corners have to run around the
  // outline.
  const std::uint32_t first = vertex_count(mesh);
  for (const glm::vec3& corner : {a, b, c, d}) {
    add_vertex(mesh, corner, normal);
  }
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshData box() {
  MeshData mesh;
  const float h = 0.5f;
  add_quad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  add_quad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  add_quad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  add_quad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  add_quad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  add_quad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return mesh;
}

MeshData plane() {
  MeshData mesh;
  add_quad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

glm::vec3 around(int step, float radius, float y) {
  const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) /
                      static_cast<float>(kRoundSegments);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

MeshData cylinder() {
  MeshData mesh;
  const float r = 0.5f;
  for (int i = 0; i < kRoundSegments; ++i) {
    const glm::vec3 a = around(i, r, -0.5f);
    const glm::vec3 b = around(i + 1, r, -0.5f);
    // The sum of the two edge directions points at the middle of the facet: edges at 0 and 18
    // degrees give a normal at 9.
    const glm::vec3 side = around(i, 1.0f, 0.0f) + around(i + 1, 1.0f, 0.0f);
    add_quad(mesh, a, {a.x, 0.5f, a.z}, {b.x, 0.5f, b.z}, b, glm::normalize(side));
  }
  for (const float y : {0.5f, -0.5f}) {
    const std::uint32_t centre = vertex_count(mesh);
    add_vertex(mesh, {0, y, 0}, {0, y * 2.0f, 0});
    // One extra rim vertex repeats the first, so the last triangle can use centre + 2 + i without
    // wrapping round.
    for (int i = 0; i <= kRoundSegments; ++i) {
      add_vertex(mesh, around(i, r, y), {0, y * 2.0f, 0});
    }
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
      mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
    }
  }
  return mesh;
}

MeshData sphere() {
  MeshData mesh;
  constexpr int kRings = 12;
  for (int ring = 0; ring <= kRings; ++ring) {
    // Runs from the top pole to the bottom one in 15 degree steps. On a unit sphere the position
    // equals the normal, so halving it gives the 0.5 radius.
    const float phi = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    for (int i = 0; i <= kRoundSegments; ++i) {
      const glm::vec3 flat = around(i, std::sin(phi), 0.0f);
      const glm::vec3 normal{flat.x, std::cos(phi), flat.z};
      add_vertex(mesh, normal * 0.5f, normal);
    }
  }
  const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
  for (std::uint32_t ring = 0; ring < kRings; ++ring) {
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
      const std::uint32_t a = ring * row + i;
      const std::uint32_t b = a + row;
      // Each row holds 21 vertices, so ring 1, step 0 has a = 21 and b = 42, giving triangles 21,
      // 42, 22 and 22, 42, 43. At the poles one of the two collapses to practically no area.
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

}  // namespace

MeshData unit_mesh(engine::MeshShape shape) {
  switch (shape) {
    case engine::MeshShape::box:
      return box();
    case engine::MeshShape::cylinder:
      return cylinder();
    case engine::MeshShape::sphere:
      return sphere();
    case engine::MeshShape::plane:
      return plane();
  }
  // Reached only by a value outside the cases above, which gets a box.
  return box();
}

}  // namespace render
