/*
 * Owns the OpenGL framebuffers a frame is drawn into: one for the scene's picture and one for the
 * sun's depth map. Both are made on the first bind that needs them and kept until their size or
 * sample count changes. For the scene, a zero framebuffer_ means that drawing goes straight into
 * the window, and resolve() relies on this, so bind() has to come first. A GL context must be
 * current for the binds, for resolve() and for the destructors.
 */
#include "platform/render/render_targets.h"

#include <algorithm>

#include "platform/render/gl_api.h"

namespace render {

SceneTarget::~SceneTarget() {
  release();
}

void SceneTarget::release() {
  // GL ignores the name 0 in these deletes, so this may run before anything was made or twice in a
  // row. Zeroing the names makes the next bind build anew.
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = color_ = depth_ = 0;
}

void SceneTarget::bind(int width, int height, int samples, int window_width, int window_height) {
  window_width_ = window_width;
  window_height_ = window_height;
  if (samples <= 0 && width == window_width && height == window_height) {
    if (framebuffer_ != 0) {
      release();
    }
    samples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // Zero samples get here when the scene is smaller than the window, say 1056 by 594 in 1920 by
  // 1080; the multisample call then gives plain storage.
  if (framebuffer_ == 0 || width != width_ || height != height_ || samples != samples_) {
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // No multisampling to be had: draw straight into the window.
      release();
      samples_ = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::resolve() {
  if (framebuffer_ == 0) {
    return;
  }
  // GL rejects a multisampled blit between rectangles of different sizes, so a target that is to
  // be scaled must have 0 samples.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A multisampled picture resolves at its own size; a smaller one scales up.
  const bool scaled = width_ != window_width_ || height_ != window_height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, window_width_, window_height_, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowTarget::~ShadowTarget() {
  release();
}

void ShadowTarget::release() {
  glDeleteTextures(1, &texture_);
  glDeleteFramebuffers(1, &framebuffer_);
  texture_ = framebuffer_ = 0;
  size_ = 0;
}

void ShadowTarget::bind(int size) {
  if (framebuffer_ == 0 || size != size_) {
    release();
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup yields 1 where the given depth is no farther than the stored one and 0 behind it;
    // linear filtering blends these results, not the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    gl::depth_only_buffers();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The viewport now fits the map, so the caller must set its own again before drawing the scene.
  glViewport(0, 0, size_, size_);
}

}  // namespace render
