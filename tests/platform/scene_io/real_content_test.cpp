#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scene_io_fixture.h"

namespace scene_io_test {
namespace {

namespace fs = std::filesystem;

// Content is edited by hand: every file in the game's content folder must
// check clean, including templates that no scene uses yet.
class RealContentTest : public SceneIoTest {
 protected:
  static fs::path content_dir() { return fs::path(ROADWORKS_SOURCE_DIR) / "content"; }
};

TEST_F(RealContentTest, EverySceneOfTheBuildOrderChecksClean) {
  auto& source = use_content(content_dir());
  ASSERT_FALSE(source.build_order().empty());
  for (const std::string& scene : source.build_order()) {
    EXPECT_EQ(source.scene_problems(scene), std::vector<std::string>{}) << scene;
  }
}

TEST_F(RealContentTest, EveryTemplateFileChecksClean) {
  auto& source = use_content(content_dir());
  const fs::path templates = content_dir() / "templates";
  std::size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(templates)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") {
      continue;
    }
    const std::string path = fs::relative(entry.path(), templates).replace_extension().string();
    EXPECT_EQ(source.template_problems(path), std::vector<std::string>{}) << path;
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace scene_io_test
