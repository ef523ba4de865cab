#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/vector_relational.hpp>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/content_scene_source.h"
#include "support/engine_fixture.h"
#include "test_components.h"

namespace scene_io_test {

/// True when two positions or angles agree to a tenth of a millimetre.
inline bool near(engine::Vec3 a, engine::Vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

/// The `index`-th component of type T on `object`; throws when there is none.
template <class T>
T& component(engine::Object& object, std::size_t index = 0) {
  std::size_t seen = 0;
  for (const auto& c : object.components()) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && seen++ == index) {
      return *typed;
    }
  }
  throw std::runtime_error("no such component on " + object.path());
}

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
