// The banners a player sees from the menu into a road level and back, on the
// real start-up path: the first scene, consent and the ad manager, the menu,
// a level button.

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/core/world/world.h"
#include "platform/ui/button.h"
#include "road_levels/gp_manager.h"
#include "support/game/game_fixture.h"

namespace road_tests {
namespace {

class LevelBannersTest : public testing_support::GameTest {
 protected:
  engine::WorldOptions options() const override {
    engine::WorldOptions options;
    options.content_dir = ROADWORKS_SOURCE_DIR "/content";
    options.ram_mb = 4096;
    return options;
  }

  std::string active_scene() const {
    const engine::Scene* scene = world_->scenes().active_scene();
    return scene != nullptr ? scene->name() : "";
  }
  bool step_until(const std::function<bool()>& done, float max_seconds) {
    for (int i = 0; i < static_cast<int>(max_seconds * 60.0f) && !done(); ++i) {
      step();
    }
    return done();
  }
  bool step_until_scene(std::string_view name, float max_seconds = 10.0f) {
    return step_until([&] { return active_scene() == name; }, max_seconds);
  }
  engine::Object& object(std::string_view path) {
    engine::Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object at " + std::string(path));
    }
    return *found;
  }
  void click(std::string_view path) {
    engine::Button* button = object(path).get_component<engine::Button>();
    if (button == nullptr) {
      throw std::runtime_error("no button at " + std::string(path));
    }
    button->click();
  }

  /// The banners on screen, as "size position", sorted.
  std::vector<std::string> visible_banners() {
    std::vector<std::string> out;
    for (const auto& banner : ads_sdk::ad_network(world()).state().banners) {
      if (banner.visible) {
        out.push_back(std::string(ads_sdk::size_name(banner.size)) + " " +
                      std::string(ads_sdk::position_name(banner.position)));
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  /// Boots at the first scene and plays the menu into a level as a player
  /// does: Play, the mode, the level button; returns once `scene` has run its
  /// first frame.
  void play_into(std::string_view mode, std::string_view level_button, std::string_view scene) {
    const auto first = world().scenes().name_at(0);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(world().scenes().load_now(*first));
    ASSERT_TRUE(step_until_scene("MainMenu", 30.0f));
    run_for(1.0f);  // the menu's banners have loaded
    ASSERT_EQ(visible_banners(),
              (std::vector<std::string>{"standard top_left", "standard top_right"}));
    click("/Canvas/Main_Menu_Panel/Play");
    ASSERT_TRUE(step_until([&] { return object("/Canvas/Mode_Selection").active_self(); }, 5.0f));
    click(mode);
    click(level_button);
    ASSERT_TRUE(step_until_scene(scene));
    step();  // the scene's first frame: its components have started
  }
};

struct LevelCase {
  const char* name;
  const char* mode;
  const char* level_button;
  const char* scene;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelStartBannersTest : public LevelBannersTest,
                              public ::testing::WithParamInterface<LevelCase> {};

// The result-screen controller sits in both level scenes.
TEST_P(LevelStartBannersTest, ALevelStartsBareAndShowsTheTopRightBannerTwoSecondsLater) {
  const LevelCase& c = GetParam();
  play_into(c.mode, c.level_button, c.scene);
  ASSERT_TRUE(GP_Manager::_instance);
  EXPECT_EQ(visible_banners(), std::vector<std::string>{})
      << "neither the menu's corner banners nor the loading screen's rectangle";
  run_for(1.8f);
  EXPECT_EQ(visible_banners(), std::vector<std::string>{});
  run_for(0.4f);
  EXPECT_EQ(visible_banners(), std::vector<std::string>{"standard top_right"});
  run_for(3.0f);
  EXPECT_EQ(visible_banners(), std::vector<std::string>{"standard top_right"});
}

INSTANTIATE_TEST_SUITE_P(
    BothScenes, LevelStartBannersTest,
    ::testing::Values(LevelCase{"RoadLevel", "/Canvas/Mode_Selection/Mode_1",
                                "/Canvas/Level_Selection_1/Levels/0", "GamePlay"},
                      LevelCase{"HouseLevel", "/Canvas/Mode_Selection/Mode_3",
                                "/Canvas/Level_Selection_3/Houses/House_1", "HouseConstruction"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(LevelBannersTest, BackInTheMenuTheTopBannersShowAndTheRectangleStaysAway) {
  play_into("/Canvas/Mode_Selection/Mode_1", "/Canvas/Level_Selection_1/Levels/0", "GamePlay");
  run_for(2.5f);
  GP_Manager::_instance->CompleteFun();
  click("/Canvas/Complete_Panel/Home");
  ASSERT_TRUE(step_until_scene("MainMenu"));
  run_for(1.0f);
  EXPECT_EQ(visible_banners(),
            (std::vector<std::string>{"standard top_left", "standard top_right"}));
}

}  // namespace
}  // namespace road_tests
