#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace render {

/// A GLSL 3.30 shader's source in its GLSL ES 3.00 form, for WebGL 2: the
/// version line replaced, and the precision ES wants for floats, ints and
/// samplers (high, as the desktop has) declared after it. A source without
/// a version line gets the ES one in front.
std::string es_shader_source(std::string_view desktop);

/// A linked GLSL program, deleted with this object. Throws
/// std::runtime_error with the driver's log when a stage does not compile
/// or the program does not link. The sources are GLSL 3.30; where the GL is
/// ES they are compiled in their ES form.
class GlProgram {
 public:
  GlProgram(const char* vertex, const char* fragment);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  std::uint32_t id() const { return id_; }
  /// The location of a uniform; -1 when the program has none of that name.
  int uniform(const char* name) const;
  void use() const;

 private:
  std::uint32_t id_ = 0;
};

}  // namespace render
