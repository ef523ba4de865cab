// Every file in content/ loads: a content error fails here, naming its file,
// object and field, instead of at play time.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/registration.h"
#include "platform/scene_io/content_scene_source.h"
#include "real_content_fixture.h"
#include "support/game/game_fixture.h"

namespace {

// Puts each problem on an indented line of its own. An empty list gives "", so the comparisons
// with "" below pass only without problems and otherwise print them together in one failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += "\n  " + line;
  }
  return out;
}

class ContentFilesTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    app::register_all_types();
    GameTest::SetUp();
  }
  engine::ContentSceneSource source_{content_tests::game_content_dir()};
};

TEST_F(ContentFilesTest, EverySceneFileLoadsWithoutAProblem) {
  const auto scenes = content_tests::json_names_under(content_tests::game_content_dir() / "scenes");
  // With no names the loop would check nothing and the test would still pass.
  ASSERT_FALSE(scenes.empty());
  for (const auto& scene : scenes) {
    EXPECT_EQ(joined(source_.scene_problems(scene)), "") << "scenes/" << scene << ".json";
  }
}

TEST_F(ContentFilesTest, EveryTemplateLoadsWithoutAProblem) {
  const auto templates =
      content_tests::json_names_under(content_tests::game_content_dir() / "templates");
  ASSERT_FALSE(templates.empty());
  for (const auto& path : templates) {
    EXPECT_EQ(joined(source_.template_problems(path)), "") << "templates/" << path << ".json";
  }
}

TEST_F(ContentFilesTest, TheBuildOrderNamesEverySceneFileOnce) {
  std::vector<std::string> order = source_.build_order();
  std::vector<std::string> files =
      content_tests::json_names_under(content_tests::game_content_dir() / "scenes");
  // Sorting brings a scene listed twice side by side, which is what adjacent_find looks for: A, B,
  // A becomes A, A, B. The comparison with files then needs those names in sorted order too.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end()) << "a scene listed twice";
  EXPECT_EQ(order, files);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ContentFilesTest, EverySceneStartsWithoutAnErrorLine) {
  for (const auto& scene : source_.build_order()) {
    engine::WorldOptions options;
    options.content_dir = content_tests::game_content_dir();
    auto world = engine::make_world(options);
    world->scenes().load_now(scene);
    world->step();
    EXPECT_EQ(engine::log().error_count(), 0u) << scene;
    // The log outlives the world of one pass, so it is emptied here; otherwise the errors of one
    // scene would be counted again against the scenes after it.
    engine::log().clear();
  }
}

}  // namespace
