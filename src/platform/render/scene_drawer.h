#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/frame_scene.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh_library.h"
#include "platform/render/quality.h"
#include "platform/render/render_targets.h"
#include "platform/render/view_culling.h"

namespace render {

/// What the last frame cost, for the frame-rate reports.
struct DrawStats {
  int draw_calls = 0;
  int instances = 0;
  int meshes = 0;
};

/// Draws a FrameScene with OpenGL 3.3 core, in stages: the sun's shadow map,
/// the sky, every mesh instanced (one draw per distinct mesh, lit by the
/// sun, the sky's hemisphere and fogged towards the horizon), the particle
/// specks (shaped by kind) blended over them, then the multisampled picture resolved into
/// the window. Needs a current GL context for its whole life.
class SceneDrawer {
 public:
  SceneDrawer();
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// Draws into the current framebuffer of `width` by `height` pixels.
  void draw(const FrameScene& scene, int width, int height);

  /// A preset that wins over the device's quality level (a player's choice
  /// or --quality); nullopt to follow the device.
  void set_quality(std::optional<Quality> quality) { chosen_quality_ = quality; }
  /// The preset the last frame was drawn with.
  Quality quality() const { return quality_; }
  const DrawStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ibo = 0;
    int index_count = 0;
  };
  /// A run of instances of one mesh in the instance buffer.
  struct Batch {
    const GpuMesh* mesh = nullptr;
    int pattern = 0;
    int first = 0;
    int count = 0;
    /// Flat ground or the terrain round the site: it casts no shadow worth its fill.
    bool ground = false;
  };
  /// What every lit program gets each frame.
  struct LitFrame {
    glm::mat4 view_projection{1.0f};
    glm::mat4 shadow_matrix{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 sun_color{1.0f};
    glm::vec3 sky_top{0.0f};
    glm::vec3 sky_horizon{0.0f};
    float fog_density = 0.0f;
    float time = 0.0f;
    int detail = 0;
    int shadow_taps = 0;
    float shadow_texel = 0.0f;
  };

  const GpuMesh& mesh_of(const MeshKey& key);
  /// Batches the meshes that the camera or (with shadows) the sun's box can
  /// see; the rest are left out of both passes.
  void build_batches(const FrameScene& scene, const QualitySettings& settings,
                     const ViewVolume& camera, const ViewVolume* sun);
  glm::mat4 shadow_view_projection(const FrameScene& scene, const glm::mat4& projection) const;
  void draw_shadows(const glm::mat4& light, int size);
  void draw_sky(const FrameScene& scene, const glm::mat4& view_projection, bool behind_scene);
  /// The scene's veil, if it has one, over everything drawn so far.
  void draw_veil(const FrameScene& scene);
  void draw_batches(const std::vector<Batch>& batches, const LitFrame& frame);
  /// The particle specks of build_batches, blended over the scene.
  void draw_specks(const FrameScene& scene, const LitFrame& frame);
  void point_instances(const Batch& batch);
  /// The lit program of a pattern, compiled on first use.
  const GlProgram& lit_program(int pattern);
  void use_lit(int pattern, const LitFrame& frame);

  std::map<int, std::unique_ptr<GlProgram>> lit_;
  GlProgram shadow_;
  GlProgram sky_;
  GlProgram specks_program_;
  GlProgram veil_;
  std::uint32_t sky_vao_ = 0;
  std::uint32_t speck_vao_ = 0;
  std::uint32_t speck_quad_vbo_ = 0;
  std::uint32_t speck_vbo_ = 0;
  std::size_t speck_capacity_ = 0;
  std::vector<Speck> specks_;
  std::vector<float> speck_data_;
  std::uint32_t instance_vbo_ = 0;
  std::size_t instance_capacity_ = 0;
  std::map<MeshKey, GpuMesh> meshes_;
  std::vector<float> instance_data_;
  std::vector<Batch> opaque_;
  std::vector<Batch> blended_;
  SceneTarget target_;
  ShadowTarget shadow_map_;
  std::optional<Quality> chosen_quality_;
  Quality quality_ = Quality::high;
  DrawStats stats_;
};

}  // namespace render
