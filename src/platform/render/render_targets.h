#pragma once

#include <cstdint>

namespace render {

/// The colour and depth the scene is drawn into (multisampled, or smaller
/// than the window), resolved or scaled up into the window's own
/// framebuffer at the end of the scene. Remade when the size or the sample
/// count changes; with 0 samples at the window's size the scene draws
/// straight into the window.
class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Binds a target of `width` by `height` for drawing, remaking it first
  /// if needed; `window_width` by `window_height` is what it resolves into.
  void bind(int width, int height, int samples, int window_width, int window_height);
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
  int window_width_ = 0;
  int window_height_ = 0;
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
