#include "platform/render/gl_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/shaders.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kEsHead =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

TEST(EsShaderSource, TheVersionLineBecomesTheEsOneWithPrecisions) {
  const struct {
    const char* desktop;
    std::string es;
  } kCases[] = {
      {"#version 330 core\nvoid main() {}\n", std::string(kEsHead) + "void main() {}\n"},
      // Blank lines before the version line, as a raw string literal has.
      {"\n  #version 330 core\nout vec4 frag;\n", std::string(kEsHead) + "out vec4 frag;\n"},
      // The drawer's defines follow the version line and must stay below it.
      {"#version 330 core\n#define PATTERN 3\nvoid main() {}",
       std::string(kEsHead) + "#define PATTERN 3\nvoid main() {}"},
      {"void main() {}\n", std::string(kEsHead) + "void main() {}\n"},
      {"#version 330 core", kEsHead},
      {"", kEsHead},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(render::es_shader_source(c.desktop), c.es) << c.desktop;
  }
}

/// Every program the scene drawer compiles, in the form WebGL 2 gets, is
/// valid GLSL ES 3.00: desktop GLSL forgives what ES refuses (an int where a
/// float is wanted, a missing precision), and a shader edit that only the
/// desktop accepts would leave the web game without a picture.
TEST(EsShaderSource, TheScenesShadersCompileAsGlslEs) {
  if (std::system("glslangValidator --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
  }
  testing_support::TempDir dir;
  struct Stage {
    std::string name;
    std::string source;
  };
  std::vector<Stage> stages = {
      {"lit.vert", render::shaders::kLitVertex},
      {"shadow.vert", render::shaders::kShadowVertex},
      {"shadow.frag", render::shaders::kShadowFragment},
      {"sky.vert", render::shaders::kSkyVertex},
      {"sky.frag", render::shaders::kSkyFragment},
      {"speck.vert", render::shaders::kSpeckVertex},
      {"speck.frag", render::shaders::kSpeckFragment},
      {"veil.vert", render::shaders::kVeilVertex},
      {"veil.frag", render::shaders::kVeilFragment},
  };
  // The lit fragment shader as the drawer assembles it, for each pattern
  // branch and both lighting levels.
  for (int pattern = 0; pattern <= 32; pattern += 4) {
    for (const char* simple : {"0", "1"}) {
      stages.push_back({"lit_" + std::to_string(pattern) + "_" + simple + ".frag",
                        "#version 330 core\n#define PATTERN " + std::to_string(pattern) +
                            "\n#define SIMPLE " + simple + "\n" + render::shaders::kLitFragment});
    }
  }
  for (const auto& stage : stages) {
    const auto file = dir.path() / stage.name;
    std::ofstream(file) << render::es_shader_source(stage.source);
    const auto log = dir.path() / (stage.name + ".log");
    const std::string command = "glslangValidator '" + file.string() + "' >'" + log.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << stage.name << ":\n"
        << std::string(std::istreambuf_iterator<char>(std::ifstream(log).rdbuf()), {});
  }
}

}  // namespace
