/*
 * Turns a pair of GLSL sources into a linked GL program. Both stages go through one compile step,
 * which on ES first rewrites the source's head; the constructor then links them and keeps only the
 * program's id. Any failure frees the GL objects made so far and throws with the driver's log.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>
#include <string>

#include "platform/render/gl_api.h"

namespace render {

namespace {

constexpr std::string_view kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// `es` is declared outside the branch because `source` points into it until glShaderSource has
// copied the text.
GLuint compile(GLenum kind, const char* desktop_source) {
  std::string es;
  const char* source = desktop_source;
  if constexpr (gl::kEs) {
    es = es_shader_source(desktop_source);
    source = es.c_str();
  }
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + text);
  }
  return shader;
}

}  // namespace

// For "\n#version 330 core\nvoid main" `start` is 1 and the line ends at 18, so the body begins at
// 19. A version line with no newline after it leaves an empty body.
std::string es_shader_source(std::string_view desktop) {
  // Leading blank lines and spaces may stand before the version line.
  const std::size_t start = desktop.find_first_not_of(" \t\r\n");
  std::string_view body = desktop;
  if (start != std::string_view::npos && desktop.substr(start).starts_with("#version")) {
    const std::size_t end = desktop.find('\n', start);
    body = end == std::string_view::npos ? std::string_view() : desktop.substr(end + 1);
  }
  std::string out(kEsHeader);
  out += body;
  return out;
}

GlProgram::GlProgram(const char* vertex, const char* fragment) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader must be freed
    // here.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Shaders still attached are only marked for deletion; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char text[2048] = {};
    glGetProgramInfoLog(id_, sizeof text, nullptr, text);
    glDeleteProgram(id_);
    throw std::runtime_error(std::string("shader program does not link: ") + text);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

int GlProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

void GlProgram::use() const {
  glUseProgram(id_);
}

}  // namespace render
