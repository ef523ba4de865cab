#pragma once

#include <cstdint>

namespace render {

/// A linked GLSL program, deleted with this object. Throws
/// std::runtime_error with the driver's log when a stage does not compile
/// or the program does not link.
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
