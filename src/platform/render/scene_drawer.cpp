/*
 * Uploads the unit meshes once, then draws each frame from a FrameScene with two shader programs,
 * one for the sky and one for everything else. draw clears the target, paints the sky without
 * depth, and stops there if there is no camera. Otherwise it turns on depth testing, binds the lit
 * program and draws the meshes. The effects come last and reuse that program and the box mesh, so
 * draw_effects depends on the state draw has set up.
 */
#include "platform/render/scene_drawer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/mesh_shapes.h"

namespace render {

namespace {

// Locations 0 and 1 must match the attribute pointers set in the constructor. The normal leaves
// here with any length; the fragment stage normalises it.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normal_matrix;
uniform mat4 view_projection;
out vec3 world_normal;
void main() {
  world_normal = normal_matrix * normal;
  gl_Position = view_projection * model * vec4(position, 1.0);
}
)";

// Light runs from 0.45 for a face edge-on to the sun up to 1.05 for one square to it, which is why
// the result is capped at 1. A level top face has a dot product of about 0.85 and gets about 0.96.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 world_normal;
uniform vec4 color;
out vec4 frag;
void main() {
  vec3 sun = normalize(vec3(0.35, 0.85, -0.4));
  vec3 n = normalize(world_normal);
  // Both faces are lit alike: content meshes are drawn without culling.
  float diffuse = abs(dot(n, sun));
  float light = 0.45 + 0.6 * diffuse;
  frag = vec4(min(color.rgb * light, vec3(1.0)), color.a);
}
)";

// Needs no vertex buffer: ids 0 to 3 give the corners (-1, -1), (1, -1), (-1, 1) and (1, 1), a
// strip that fills the screen. Height is 0 at the bottom and 1 at the top.
constexpr const char* kSkyVertex = R"(#version 330 core
out float height;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID >> 1) * 2 - 1));
  height = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The lowest 30 percent of the screen is pure horizon colour, and the two colours mix equally at
// height 0.65. The gradient follows the screen, not the camera's pitch.
constexpr const char* kSkyFragment = R"(#version 330 core
in float height;
uniform vec4 top;
uniform vec4 horizon;
out vec4 frag;
void main() {
  frag = mix(horizon, top, smoothstep(0.3, 1.0, height));
}
)";

// Returns a shader the caller must delete. On failure the log is read before the shader is
// deleted, since the log goes with it.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + text);
  }
  return shader;
}

GLuint link(const char* vertex, const char* fragment) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program is deleted too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("shader program does not link: ") + text);
  }
  return program;
}

// Writes to the program currently in use, so glUseProgram must come first.
void set_color(GLint location, const engine::Color& color) {
  glUniform4f(location, color.r, color.g, color.b, color.a);
}

/// A small repeatable pseudo-random number in 0..1 for speck `i`, axis `k`.
float scatter(int i, int k) {
  // With k below 12 each pair gets its own input, and the result depends on nothing else, so a
  // speck keeps its values from frame to frame. Subtracting the floor brings negative products
  // into range too.
  const float x = std::sin(static_cast<float>(i * 12 + k) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

SceneDrawer::SceneDrawer() {
  lit_program_ = link(kLitVertex, kLitFragment);
  sky_program_ = link(kSkyVertex, kSkyFragment);
  lit_model_ = glGetUniformLocation(lit_program_, "model");
  lit_normal_matrix_ = glGetUniformLocation(lit_program_, "normal_matrix");
  lit_view_projection_ = glGetUniformLocation(lit_program_, "view_projection");
  lit_color_ = glGetUniformLocation(lit_program_, "color");
  sky_top_ = glGetUniformLocation(sky_program_, "top");
  sky_horizon_ = glGetUniformLocation(sky_program_, "horizon");
  // The sky has no attributes, but a core profile still requires a vertex array to be bound when
  // drawing.
  glGenVertexArrays(1, &sky_vao_);

  for (const auto shape : {engine::MeshShape::box, engine::MeshShape::cylinder,
                           engine::MeshShape::sphere, engine::MeshShape::plane}) {
    const MeshData data = unit_mesh(shape);
    // The enum value is the slot, here and when drawing, so a new shape needs a larger array as
    // well as an entry in this list.
    GpuMesh& gpu = meshes_[static_cast<std::size_t>(shape)];
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while gpu.vao is bound; drawing
    // later binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // A vertex is 24 bytes, and its normal starts 12 bytes in, after the position.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    gpu.index_count = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);
}

SceneDrawer::~SceneDrawer() {
  for (GpuMesh& gpu : meshes_) {
    glDeleteBuffers(1, &gpu.ibo);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  glDeleteVertexArrays(1, &sky_vao_);
  glDeleteProgram(sky_program_);
  glDeleteProgram(lit_program_);
}

void SceneDrawer::draw_sky(const FrameScene& scene) {
  // With the depth test off nothing is written to the depth buffer either, so the sky cannot hide
  // a mesh drawn after it.
  glDisable(GL_DEPTH_TEST);
  glUseProgram(sky_program_);
  set_color(sky_top_, scene.sky.top);
  set_color(sky_horizon_, scene.sky.horizon);
  glBindVertexArray(sky_vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void SceneDrawer::draw_effects(const FrameScene& scene, const float* view_projection) {
  const GpuMesh& cube = meshes_[static_cast<std::size_t>(engine::MeshShape::box)];
  glBindVertexArray(cube.vao);
  glUniformMatrix4fv(lit_view_projection_, 1, GL_FALSE, view_projection);
  constexpr int kSpecks = 24;
  for (const EffectDraw& effect : scene.effects) {
    set_color(lit_color_, effect.color);
    for (int i = 0; i < kSpecks; ++i) {
      // Each speck rises and drifts out over a short cycle, then starts again.
      const float cycle = 1.5f + scatter(i, 3);
      // The per-speck offset keeps the specks from restarting together. With scatter 0.5 for both
      // values the cycle is 2 seconds; at time 3.2, fmod(4.2, 2) is 0.2 and the phase 0.1. That
      // speck sits at 0.75 times its drift with size 0.3.
      const float phase = std::fmod(effect.time + scatter(i, 4) * cycle, cycle) / cycle;
      const glm::vec3 drift{scatter(i, 0) - 0.5f, scatter(i, 1), scatter(i, 2) - 0.5f};
      const glm::vec3 at = effect.origin + drift * (0.5f + 2.5f * phase);
      const float size = 0.12f + 0.2f * (1.0f - phase);
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size));
      glUniformMatrix4fv(lit_model_, 1, GL_FALSE, glm::value_ptr(model));
      // Specks are scaled evenly and never rotated, so the box normals can be used as they are.
      glUniformMatrix3fv(lit_normal_matrix_, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
      glDrawElements(GL_TRIANGLES, cube.index_count, GL_UNSIGNED_INT, nullptr);
    }
  }
}

void SceneDrawer::draw(const FrameScene& scene, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  draw_sky(scene);
  // Also keeps a zero height out of the aspect division below. Depth testing is already off here,
  // as it is after a full draw.
  if (!scene.has_camera || width <= 0 || height <= 0) {
    glBindVertexArray(0);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(scene.field_of_view), aspect, 0.1f, 1500.0f);
  const glm::mat4 view_projection = projection * scene.view;
  glUseProgram(lit_program_);
  glUniformMatrix4fv(lit_view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
  for (const MeshDraw& mesh : scene.meshes) {
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(mesh.shape)];
    glBindVertexArray(gpu.vao);
    set_color(lit_color_, mesh.color);
    glUniformMatrix4fv(lit_model_, 1, GL_FALSE, glm::value_ptr(mesh.model));
    // Normals stay square to their faces under a stretched box's scale.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(mesh.model));
    glUniformMatrix3fv(lit_normal_matrix_, 1, GL_FALSE, glm::value_ptr(normals));
    glDrawElements(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr);
  }
  draw_effects(scene, glm::value_ptr(view_projection));
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace render
