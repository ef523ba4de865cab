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

// A terrain's grid: this many cells along each side, plus the lines of the
// flat middle's edges so its border is straight.
constexpr int kTerrainCells = 56;

/// A pseudo-random value in 0..1 for each point of the noise lattice.
float lattice(int ix, int iz, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(iz) * 0xd8163841u ^ (seed + 1u) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

/// Smooth value noise in 0..1: the lattice eased between its points.
float value_noise(float x, float z, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fz = std::floor(z);
  const int ix = static_cast<int>(fx);
  const int iz = static_cast<int>(fz);
  const auto ease = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float tx = ease(x - fx);
  const float tz = ease(z - fz);
  const float near_row = std::lerp(lattice(ix, iz, seed), lattice(ix + 1, iz, seed), tx);
  const float far_row = std::lerp(lattice(ix, iz + 1, seed), lattice(ix + 1, iz + 1, seed), tx);
  return std::lerp(near_row, far_row, tz);
}

/// Rolling hills in 0..1 at a point of the unit square: `octaves` layers of
/// noise, each twice as fine and half as high as the one before.
float hills(float x, float z, std::uint32_t seed, int octaves) {
  float sum = 0.0f;
  float weight = 0.0f;
  float amplitude = 1.0f;
  float frequency = 5.0f;  // the broadest hills: five across the terrain
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * value_noise(x * frequency + 17.0f, z * frequency + 31.0f,
                                   seed * 16u + static_cast<std::uint32_t>(octave));
    weight += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  return weight > 0.0f ? sum / weight : 0.0f;
}

/// The points along one side of a terrain: even steps, and the flat
/// middle's two edges at +-`half_flat`.
std::vector<float> terrain_steps(float half_flat) {
  const bool edged = half_flat > 0.0f && half_flat < 0.5f;
  std::vector<float> steps;
  for (int i = 0; i <= kTerrainCells; ++i) {
    const float p = -0.5f + static_cast<float>(i) / kTerrainCells;
    // A step too near an edge would make a sliver of a cell.
    if (!edged || std::abs(std::abs(p) - half_flat) > 0.3f / kTerrainCells) {
      steps.push_back(p);
    }
  }
  if (edged) {
    steps.push_back(-half_flat);
    steps.push_back(half_flat);
  }
  std::sort(steps.begin(), steps.end());
  return steps;
}

/// A heightfield over the unit square: flat at -0.5 inside the middle
/// rectangle, rising over the blend into noise hills whose highest point is
/// at 0.5; they grow towards the border so the far ground meets the sky.
MeshData terrain(const MeshKey& key) {
  const glm::vec2 half_flat{share(key.x) * 0.5f, share(key.z) * 0.5f};
  const glm::vec2 blend{std::max(share(key.blend_x), 1e-3f), std::max(share(key.blend_z), 1e-3f)};
  const auto seed = static_cast<std::uint32_t>(key.seed);
  const int octaves = std::clamp<int>(key.octaves, 1, 8);
  const std::vector<float> xs = terrain_steps(half_flat.x);
  const std::vector<float> zs = terrain_steps(half_flat.y);
  const std::size_t columns = xs.size();
  const std::size_t rows = zs.size();

  const auto raw_height = [&](float x, float z) {
    const glm::vec2 out{std::max(0.0f, std::abs(x) - half_flat.x) / blend.x,
                        std::max(0.0f, std::abs(z) - half_flat.y) / blend.y};
    const float t = std::min(1.0f, glm::length(out));
    const float rise = t * t * (3.0f - 2.0f * t);
    const float border = std::min(1.0f, 2.0f * std::max(std::abs(x), std::abs(z)));
    return rise * (0.3f + 0.7f * hills(x, z, seed, octaves)) * (0.6f + 0.4f * border);
  };
  std::vector<float> heights(columns * rows);
  float highest = 0.0f;
  for (std::size_t i = 0; i < columns; ++i) {
    for (std::size_t j = 0; j < rows; ++j) {
      heights[i * rows + j] = raw_height(xs[i], zs[j]);
      highest = std::max(highest, heights[i * rows + j]);
    }
  }
  const float scale = highest > 0.0f ? 1.0f / highest : 0.0f;

  MeshData mesh;
  mesh.vertices.reserve(columns * rows * 6);
  // Normals from the slope of the hills themselves rather than of the grid,
  // so shading is smooth and the ground meets the flat middle without a crease.
  constexpr float kStep = 1e-3f;
  for (std::size_t i = 0; i < columns; ++i) {
    for (std::size_t j = 0; j < rows; ++j) {
      const float x = xs[i];
      const float z = zs[j];
      const float dx = (raw_height(x + kStep, z) - raw_height(x - kStep, z)) * scale / (2 * kStep);
      const float dz = (raw_height(x, z + kStep) - raw_height(x, z - kStep)) * scale / (2 * kStep);
      add_vertex(mesh, {x, -0.5f + heights[i * rows + j] * scale, z},
                 glm::normalize(glm::vec3(-dx, 1.0f, -dz)));
    }
  }
  const bool open = key.open_middle;
  for (std::size_t i = 0; i + 1 < columns; ++i) {
    for (std::size_t j = 0; j + 1 < rows; ++j) {
      const float cx = 0.5f * (xs[i] + xs[i + 1]);
      const float cz = 0.5f * (zs[j] + zs[j + 1]);
      if (open && std::abs(cx) < half_flat.x && std::abs(cz) < half_flat.y) {
        continue;  // the level's own ground lies here
      }
      const auto a = static_cast<std::uint32_t>(i * rows + j);
      const auto b = a + 1;
      const auto c = static_cast<std::uint32_t>((i + 1) * rows + j + 1);
      const auto d = c - 1;
      mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
  }
  return mesh;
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
    case MeshShape::terrain:
      return terrain_key(engine::TerrainParams{}, size);
    default:
      break;
  }
  return key;
}

MeshKey terrain_key(const engine::TerrainParams& params, engine::Vec3 size) {
  MeshKey key;
  key.shape = MeshShape::terrain;
  key.x = thousandths(ratio(params.flat_width, size.x));
  key.z = thousandths(ratio(params.flat_depth, size.z));
  key.blend_x = thousandths(ratio(params.blend, size.x));
  key.blend_z = thousandths(ratio(params.blend, size.z));
  key.seed = std::max(params.seed, 0);
  key.octaves = static_cast<std::int16_t>(std::clamp(params.octaves, 1, 8));
  key.open_middle = params.open_middle;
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
    case MeshShape::terrain:
      return terrain(key);
  }
  return rounded_box(glm::vec3(0.0f));
}

}  // namespace render
