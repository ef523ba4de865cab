#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene_io/content_scene_source.h"
#include "support/engine_fixture.h"
#include "test_components.h"

namespace scene_io_test {

/// The content folders beside these tests.
inline std::filesystem::path fixture_content(const std::string& name) {
  return std::filesystem::path(ROADWORKS_TEST_DIR) / "content" / name;
}

/// An engine test with the test component types registered and an empty journal.
class SceneIoTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    register_test_components();
    EngineTest::SetUp();
    journal().clear();
  }

  /// Installs a content source over `dir` and returns it.
  engine::ContentSceneSource& use_content(const std::filesystem::path& dir) {
    auto source = std::make_unique<engine::ContentSceneSource>(dir);
    engine::ContentSceneSource& ref = *source;
    world().scenes().set_source(std::move(source));
    return ref;
  }

  /// Every error line logged so far.
  static std::vector<std::string> error_lines() {
    std::vector<std::string> out;
    for (const auto& line : engine::log().lines()) {
      if (line.level == engine::LogLevel::error) {
        out.push_back(line.text);
      }
    }
    return out;
  }

  engine::Object& find(const std::string& path) {
    engine::Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object " + path);
    }
    return *found;
  }
};

}  // namespace scene_io_test
