#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"
#include "platform/media/renderer.h"
#include "platform/render/camera_framing.h"
#include "platform/render/material_colors.h"
#include "platform/render/mesh_library.h"
#include "platform/render/particle_specks.h"

namespace engine {
class World;
}

namespace render {

/// One mesh to draw: a unit shape (spanning -0.5..0.5 on each axis) placed by
/// `model`, in one material.
struct MeshDraw {
  engine::MeshShape shape = engine::MeshShape::box;
  /// Which mesh of the library: the shape with its detail.
  MeshKey key;
  glm::mat4 model{1.0f};
  /// The material's albedo (display sRGB).
  engine::Color color;
  float roughness = 0.8f;
  float metalness = 0.0f;
  SurfacePattern pattern = SurfacePattern::paint;
  /// The mesh's size in metres, before the object's scale: where a pattern
  /// laid out in metres (lane markings) finds its edges.
  engine::Vec3 size{1.0f};
};

/// What one frame shows in 3D, read from the scene's components.
struct FrameScene {
  bool has_camera = false;
  glm::mat4 view{1.0f};
  /// Vertical field of view, degrees.
  float field_of_view = 60.0f;
  engine::Vec3 eye{0.0f};
  SkyColors sky;
  /// The device's quality level, or -1 with no device in the world.
  int quality_level = -1;
  /// Scaled seconds: water ripples move with game time.
  float time = 0.0f;
  /// The driving camera's framing, eased from frame to frame, and the
  /// player's turn and zoom of it.
  CameraRig rig;
  CameraOrbit orbit;
  /// Scratch: the solid meshes the framed camera stays in front of.
  std::vector<glm::mat4> obstacles;
  std::vector<MeshDraw> meshes;
  std::vector<EffectDraw> effects;
  /// A colour laid over the finished picture (alpha 0: none): the veil of a
  /// panel over the level, laid at the scene's own resolution, where it
  /// costs a fraction of what the full-size canvas would pay for it.
  engine::Color veil{0.0f, 0.0f, 0.0f, 0.0f};
};

/// Reads the scene's cameras, renderers, sky and particle effects into
/// `out`, reusing its storage. The camera is the last live one in scene
/// order: a cinematic or close camera switched on after the driving camera
/// (or placed after it) takes over while it is live.
void collect_frame(engine::World& world, MaterialColors& colors, FrameScene& out);

/// The view matrix of a camera at `pose` (its +Z forward, +Y up), for a
/// left-handed projection.
glm::mat4 camera_view(const glm::mat4& pose);

}  // namespace render
