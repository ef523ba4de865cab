#include "platform/render/mesh_library.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

namespace {

using engine::MeshShape;

// Round shapes are cut into this many sides: enough for a smooth outline
// at the sizes a machine is seen at, few enough for a software rasteriser.
constexpr int kRoundSegments = 16;
constexpr float kPi = std::numbers::pi_v<float>;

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
  const std::uint32_t first = vertex_count(mesh);
  for (const glm::vec3& corner : {a, b, c, d}) {
    add_vertex(mesh, corner, normal);
  }
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

/// A flat quad of four corners in order, facing away from `inside` (a
/// point behind it).
void add_flat_quad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                   glm::vec3 inside) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::length(n) < 1e-8f) {
    n = glm::cross(c - a, d - a);
  }
  n = glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  const glm::vec3 middle = (a + b + c + d) * 0.25f;
  if (glm::dot(n, middle - inside) < 0.0f) {
    n = -n;
  }
  add_quad(mesh, a, b, c, d, n);
}

MeshData plane() {
  MeshData mesh;
  add_quad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

/// A box whose top face runs from the back (-Z) for `top` of its depth:
/// 1 is a box, 0 a ramp. Buckets, blades, wind screens and roofs.
MeshData wedge(float top) {
  MeshData mesh;
  const float h = 0.5f;
  const float front = -h + std::clamp(top, 0.0f, 1.0f);
  const glm::vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, -h, h}, b3{-h, -h, h};
  const glm::vec3 t0{-h, h, -h}, t1{h, h, -h}, t2{h, h, front}, t3{-h, h, front};
  const glm::vec3 inside = (b0 + b1 + b2 + b3 + t0 + t1 + t2 + t3) * 0.125f;
  add_flat_quad(mesh, b0, b1, b2, b3, inside);  // bottom
  add_flat_quad(mesh, t0, t3, t2, t1, inside);  // top
  add_flat_quad(mesh, b0, t0, t1, b1, inside);  // back
  add_flat_quad(mesh, b3, b2, t2, t3, inside);  // front (sloped unless top is 1)
  add_flat_quad(mesh, b0, b3, t3, t0, inside);  // left
  add_flat_quad(mesh, b1, t1, t2, b2, inside);  // right
  return mesh;
}

/// The points along one axis of a rounded box's face: the flat middle and
/// two steps round each bevel.
std::vector<float> bevel_steps(float r) {
  std::vector<float> steps;
  if (r <= 0.0f) {
    return {-0.5f, 0.5f};
  }
  for (int i = 0; i <= 2; ++i) {
    steps.push_back(-0.5f + r * static_cast<float>(i) / 2.0f);
  }
  for (int i = 2; i >= 0; --i) {
    steps.push_back(0.5f - r * static_cast<float>(i) / 2.0f);
  }
  return steps;
}

/// A box with rounded edges: `r` the bevel per axis, as a share of the size.
MeshData rounded_box(glm::vec3 r) {
  r = glm::clamp(r, glm::vec3(0.0f), glm::vec3(0.45f));
  const glm::vec3 inner = glm::vec3(0.5f) - r;
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      const std::vector<float> us = bevel_steps(r[u]);
      const std::vector<float> vs = bevel_steps(r[v]);
      const auto row = static_cast<std::uint32_t>(vs.size());
      const std::uint32_t first = vertex_count(mesh);
      for (const float a : us) {
        for (const float b : vs) {
          glm::vec3 p(0.0f);
          p[axis] = 0.5f * side;
          p[u] = a;
          p[v] = b;
          const glm::vec3 q = glm::clamp(p, -inner, inner);
          glm::vec3 offset(0.0f);
          for (int k = 0; k < 3; ++k) {
            offset[k] = r[k] > 0.0f ? (p[k] - q[k]) / r[k] : 0.0f;
          }
          if (glm::length(offset) < 1e-6f) {
            offset[axis] = side;
          }
          const glm::vec3 dir = glm::normalize(offset);
          add_vertex(
              mesh, q + dir * r,
              glm::normalize(r.x > 0 || r.y > 0 || r.z > 0 ? dir / glm::max(r, glm::vec3(1e-4f))
                                                           : dir));
        }
      }
      for (std::uint32_t i = 0; i + 1 < us.size(); ++i) {
        for (std::uint32_t j = 0; j + 1 < row; ++j) {
          const std::uint32_t a = first + i * row + j;
          const std::uint32_t b = a + row;
          if (side > 0) {
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
          } else {
            mesh.indices.insert(mesh.indices.end(), {a, b + 1, b, a, a + 1, b + 1});
          }
        }
      }
    }
  }
  return mesh;
}

/// A solid of revolution around Y from a profile of (radius, height)
/// points; each profile segment gets its own normal, smooth around.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments = kRoundSegments) {
  MeshData mesh;
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const glm::vec2 a = profile[p];
    const glm::vec2 b = profile[p + 1];
    const glm::vec2 along = b - a;
    if (glm::length(along) < 1e-6f) {
      continue;
    }
    // The outward normal of the segment in the (radius, height) plane.
    const glm::vec2 n2 = glm::normalize(glm::vec2(along.y, -along.x));
    const std::uint32_t first = vertex_count(mesh);
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      const glm::vec3 normal{n2.x * c, n2.y, n2.x * s};
      add_vertex(mesh, {a.x * c, a.y, a.x * s}, normal);
      add_vertex(mesh, {b.x * c, b.y, b.x * s}, normal);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t k = first + i * 2;
      mesh.indices.insert(mesh.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
  }
  return mesh;
}

MeshData cylinder() {
  return lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}});
}

/// A cone cut off at `top` of its base radius (0 a point, 1 a cylinder).
MeshData cone(float top) {
  top = std::clamp(top, 0.0f, 1.0f);
  return lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f * top, 0.5f}, {0.0f, 0.5f}});
}

/// A pipe whose bore is `inner` of its outer diameter.
MeshData tube(float inner) {
  const float r = 0.5f * std::clamp(inner, 0.05f, 0.95f);
  return lathe({{r, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {r, 0.5f}, {r, -0.5f}});
}

/// A tyre round Y with a rounded shoulder and a rim set into each side at
/// `rim` of its diameter.
MeshData tyre(float rim) {
  const float rr = 0.5f * std::clamp(rim, 0.2f, 0.9f);
  std::vector<glm::vec2> profile = {{0.0f, -0.36f}, {rr, -0.36f}, {rr, -0.5f}, {0.44f, -0.5f}};
  // The shoulder: a quarter round at each side of the tread.
  for (int i = 1; i <= 2; ++i) {
    const float t = static_cast<float>(i) / 2.0f * kPi * 0.5f;
    profile.push_back({0.44f + 0.06f * std::sin(t), -0.44f - 0.06f * std::cos(t)});
  }
  for (int i = 0; i <= 2; ++i) {
    const float t = static_cast<float>(i) / 2.0f * kPi * 0.5f;
    profile.push_back({0.44f + 0.06f * std::cos(t), 0.44f + 0.06f * std::sin(t)});
  }
  for (const glm::vec2 p : {glm::vec2{rr, 0.5f}, glm::vec2{rr, 0.36f}, glm::vec2{0.0f, 0.36f}}) {
    profile.push_back(p);
  }
  return lathe(profile);
}

/// A track loop seen from the side (the Y-Z plane): a band round two end
/// rollers, `band` of the height thick; `ends` the end radius as a share
/// of the length so the ends stay round when scaled.
MeshData track(float band, float ends) {
  band = std::clamp(band, 0.05f, 0.45f);
  ends = std::clamp(ends, 0.01f, 0.5f);
  // The outline, front end then back end, as (z, y) points round the loop.
  std::vector<glm::vec2> outline;
  constexpr int kEnd = 6;
  for (int side = 0; side < 2; ++side) {
    const float cz = side == 0 ? 0.5f - ends : -0.5f + ends;
    for (int i = 0; i <= kEnd; ++i) {
      const float t = kPi * static_cast<float>(i) / kEnd + (side == 0 ? -kPi * 0.5f : kPi * 0.5f);
      outline.push_back({cz + ends * std::cos(t), 0.5f * std::sin(t)});
    }
  }
  MeshData mesh;
  const auto n = outline.size();
  const float inner_y = 1.0f - 2.0f * band;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % n];
    // Inner points pulled towards each end's centre line.
    const auto in = [&](glm::vec2 p) {
      const float cz = p.x > 0.0f ? 0.5f - ends : -0.5f + ends;
      return glm::vec2(cz + (p.x - cz) * inner_y, p.y * inner_y);
    };
    const glm::vec2 ia = in(a);
    const glm::vec2 ib = in(b);
    // Each face faces away from the band's middle line between them.
    const glm::vec2 mid = (in(a) + in(b) + a + b) * 0.25f;
    const glm::vec3 centre{0.0f, mid.y, mid.x};
    add_flat_quad(mesh, {-0.5f, a.y, a.x}, {-0.5f, b.y, b.x}, {0.5f, b.y, b.x}, {0.5f, a.y, a.x},
                  centre);  // outer face
    add_flat_quad(mesh, {0.5f, ia.y, ia.x}, {0.5f, ib.y, ib.x}, {-0.5f, ib.y, ib.x},
                  {-0.5f, ia.y, ia.x}, centre);  // inner face
    add_flat_quad(mesh, {-0.5f, a.y, a.x}, {-0.5f, ia.y, ia.x}, {-0.5f, ib.y, ib.x},
                  {-0.5f, b.y, b.x}, {0.5f, mid.y, mid.x});  // left side
    add_flat_quad(mesh, {0.5f, a.y, a.x}, {0.5f, b.y, b.x}, {0.5f, ib.y, ib.x}, {0.5f, ia.y, ia.x},
                  {-0.5f, mid.y, mid.x});  // right side
  }
  return mesh;
}

MeshData sphere() {
  MeshData mesh;
  constexpr int kRings = 8;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float phi = kPi * static_cast<float>(ring) / kRings;
    for (int i = 0; i <= kRoundSegments; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
      const glm::vec3 normal{std::sin(phi) * std::cos(angle), std::cos(phi),
                             std::sin(phi) * std::sin(angle)};
      add_vertex(mesh, normal * 0.5f, normal);
    }
  }
  const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
  for (std::uint32_t ring = 0; ring < kRings; ++ring) {
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
      const std::uint32_t a = ring * row + i;
      const std::uint32_t b = a + row;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

std::int16_t thousandths(float share) {
  return static_cast<std::int16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 1000.0f));
}

float share(std::int16_t value) {
  return static_cast<float>(value) / 1000.0f;
}

float ratio(float part, float whole) {
  return whole > 1e-6f ? part / whole : 0.0f;
}

}  // namespace

MeshKey mesh_key(MeshShape shape, float detail, engine::Vec3 size) {
  MeshKey key;
  key.shape = shape;
  detail = std::max(detail, 0.0f);
  switch (shape) {
    case MeshShape::rounded_box:
      key.x = thousandths(ratio(detail, size.x));
      key.y = thousandths(ratio(detail, size.y));
      key.z = thousandths(ratio(detail, size.z));
      break;
    case MeshShape::track:
      key.y = thousandths(ratio(detail, size.y));
      key.z = thousandths(ratio(size.y * 0.5f, size.z));
      break;
    case MeshShape::cone:
    case MeshShape::tube:
    case MeshShape::tyre:
    case MeshShape::wedge:
      // The detail is a share already.
      key.x = thousandths(detail);
      break;
    default:
      break;
  }
  return key;
}

MeshData build_mesh(const MeshKey& key) {
  switch (key.shape) {
    case MeshShape::box:
      return rounded_box(glm::vec3(0.0f));
    case MeshShape::cylinder:
      return cylinder();
    case MeshShape::sphere:
      return sphere();
    case MeshShape::plane:
      return plane();
    case MeshShape::rounded_box:
      return rounded_box({share(key.x), share(key.y), share(key.z)});
    case MeshShape::cone:
      return cone(share(key.x));
    case MeshShape::tube:
      return tube(share(key.x));
    case MeshShape::tyre:
      return tyre(share(key.x));
    case MeshShape::wedge:
      return wedge(share(key.x));
    case MeshShape::track:
      return track(share(key.y), share(key.z));
  }
  return rounded_box(glm::vec3(0.0f));
}

}  // namespace render
