#pragma once

// The GL the renderer draws with. On the desktop, OpenGL 3.3 core through
// libepoxy; in the browser, WebGL 2, which is OpenGL ES 3.0 and reached
// through Emscripten's <GLES3/gl3.h>. The few calls of GL 3.3 that ES 3.0
// lacks have their ES form here, so the drawing code is the same on both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render::gl {

/// True where shaders must be given in their GLSL ES 3.00 form.
#ifdef __EMSCRIPTEN__
inline constexpr bool kEs = true;
#else
inline constexpr bool kEs = false;
#endif

/// The version line Dear ImGui's GL back end puts on its own shaders.
inline constexpr const char* kImGuiGlslVersion = kEs ? "#version 300 es" : "#version 330 core";

/// A framebuffer that writes depth only (the shadow map): ES has no
/// glDrawBuffer, only the list form, which GL 3.3 has as well.
inline void depth_only_buffers() {
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

}  // namespace render::gl
