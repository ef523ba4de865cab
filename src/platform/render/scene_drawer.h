#pragma once

#include <array>
#include <cstdint>

#include "platform/render/frame_scene.h"

namespace render {

/// Draws a FrameScene with OpenGL 3.3 core: the sky as a vertical gradient,
/// then every mesh lit by a directional sun and an ambient term, then the
/// particle specks. Needs a current GL context for its whole life.
class SceneDrawer {
 public:
  SceneDrawer();
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// Draws into the current framebuffer of `width` by `height` pixels.
  void draw(const FrameScene& scene, int width, int height);

 private:
  struct GpuMesh {
    std::uint32_t vao = 0;
    std::uint32_t vbo = 0;
    std::uint32_t ibo = 0;
    int index_count = 0;
  };

  void draw_sky(const FrameScene& scene);
  void draw_effects(const FrameScene& scene, const float* view_projection);

  std::uint32_t lit_program_ = 0;
  std::uint32_t sky_program_ = 0;
  std::uint32_t sky_vao_ = 0;
  int lit_model_ = -1;
  int lit_normal_matrix_ = -1;
  int lit_view_projection_ = -1;
  int lit_color_ = -1;
  int sky_top_ = -1;
  int sky_horizon_ = -1;
  std::array<GpuMesh, 4> meshes_{};
};

}  // namespace render
