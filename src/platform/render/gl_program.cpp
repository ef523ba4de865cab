#include "platform/render/gl_program.h"

#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace render {

namespace {

GLuint compile(GLenum kind, const char* source) {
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

GlProgram::GlProgram(const char* vertex, const char* fragment) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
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
