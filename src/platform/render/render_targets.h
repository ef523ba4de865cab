#pragma once

#include <cstdint>

namespace render {

/// The multisampled colour and depth the scene is drawn into, resolved into
/// the window's own framebuffer at the end of the scene. Remade when the
/// size or the sample count changes; with 0 samples the scene draws
/// straight into the window.
class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Binds the target for drawing, remaking it first if needed.
  void bind(int width, int height, int samples);
  /// Copies the picture into the window's framebuffer and binds that.
  void resolve();

 private:
  void release();

  std::uint32_t framebuffer_ = 0;
  std::uint32_t color_ = 0;
  std::uint32_t depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
};

/// The sun's depth map, sampled with comparison (hardware-filtered edges).
class ShadowTarget {
 public:
  ShadowTarget() = default;
  ~ShadowTarget();
  ShadowTarget(const ShadowTarget&) = delete;
  ShadowTarget& operator=(const ShadowTarget&) = delete;

  /// Binds the map for drawing depth into, remaking it at `size` if needed.
  void bind(int size);
  std::uint32_t texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void release();

  std::uint32_t framebuffer_ = 0;
  std::uint32_t texture_ = 0;
  int size_ = 0;
};

}  // namespace render
