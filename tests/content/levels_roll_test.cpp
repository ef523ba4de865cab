// The road roller's levels of "GamePlay" as the content lays them out: the
// roller is driven along the level's road with the autopilot, and the tiles it
// rolls, the slider, the road-stage key, the end cinematics and the complete
// panel are read from the real scene.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"

namespace {

namespace keys = progress_keys;
using engine::Object;
using engine::Vec3;

enum class KeyAt { last_tile, panel, never };
enum class MetAgain { counts_again, counts_once, tile_hidden };

struct RollLevel {
  const char* name;
  int level;
  const char* group;   // the level's object group
  const char* roller;  // the machine, below the group
  int tiles;           // tiles on the road, all of them needed
  float start, target;
  const char* surface;  // a rolled tile's material
  std::string_view key;
  KeyAt key_at;
  double panel_after;  // seconds from the last tile to the complete panel
  MetAgain again;
};

void PrintTo(const RollLevel& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const RollLevel kRollLevels[] = {
  {"Level8",  8,  "/Levels/Level_9",  "RoadRoller",     13, 0,  26, "Black",    keys::Black_Road,   KeyAt::panel,     2.0,  MetAgain::counts_once},
  {"Level9",  9,  "/Levels/Level_10", "RoadRoller",     13, 0,  26, "Black",    keys::Black_Road,   KeyAt::panel,     2.0,  MetAgain::counts_again},
  {"Level13", 13, "/Levels/Level_14", "Road_Roller",    13, 26, 0,  "DarkGrey", keys::Roller_Road_, KeyAt::last_tile, 11.0, MetAgain::counts_again},
  {"Level16", 16, "/Levels/Level_17", "Road_Roller_17", 11, 0,  22, "Black",    {},                 KeyAt::never,     14.5, MetAgain::counts_again},
  {"Level18", 18, "/Levels/Level_19", "RoadRoller",     1,  0,  2,  "Black",    keys::Black_Road,   KeyAt::panel,     2.0,  MetAgain::tile_hidden},
};
// clang-format on

constexpr float kTileLength = 4.0f;
constexpr float kFirstTile = 8.0f;  // z of the first tile's middle
constexpr float kDrumAhead = 1.5f;  // the drum, which meets the tiles, ahead of the roller's middle

class RollLevelTest : public content_tests::RealContentTest,
                      public testing::WithParamInterface<RollLevel> {
 protected:
  /// Loads the level and hands the roller to the player: the objective is
  /// confirmed, or the opening cinematic runs to its end.
  void start_level() {
    const RollLevel& c = GetParam();
    GameManager& director = load_road_level(c.level);
    if (c.level <= 9) {
      director.Objective_OK_ForAll();
      run_for(1.0f);
    } else {
      run_for(18.5f);
    }
  }

  Object& at(const std::string& path) {
    Object* object = world().scenes().find(path);
    if (object == nullptr) {
      throw std::runtime_error(path + " is not in the scene");
    }
    return *object;
  }
  Object& in_level(const std::string& relative) {
    return at(std::string(GetParam().group) + "/" + relative);
  }
  engine::Vehicle& roller() {
    return *in_level(GetParam().roller).get_component<engine::Vehicle>();
  }
  engine::Slider& slider() { return *in_level("Roller_Slider").get_component<engine::Slider>(); }
  std::vector<Object*> tiles() {
    std::vector<Object*> found;
    for (const auto& child : in_level("Road").children()) {
      found.push_back(child.get());
    }
    return found;
  }
  int rolled_tiles() {
    int rolled = 0;
    for (Object* tile : tiles()) {
      rolled += tile->get_component<engine::Renderer>()->material().name == GetParam().surface;
    }
    return rolled;
  }
  bool completed() const { return GP_Manager::_instance->Complete_Panel->active_in_hierarchy(); }
  int stored(std::string_view key) { return world().service<engine::Preferences>().get_int(key); }
  double now() const { return world_->time().time(); }
  void run_to(double game_time) {
    while (now() < game_time) {
      step();
    }
  }

  engine::Autopilot& pilot() {
    if (pilot_ == nullptr) {
      pilot_ = &world().create_object("Pilot").add_component<engine::Autopilot>();
      pilot_->set_vehicle(engine::Ref<engine::Vehicle>(&roller()));
      pilot_->set_tolerance(0.5f);
    }
    return *pilot_;
  }
  /// Drives the roller to `z` on the road's line; `each_frame` runs after
  /// every frame and may end the drive by returning true.
  template <typename Watch>
  void drive_to(float z, Watch each_frame) {
    pilot().drive_to(Vec3(0.0f, 0.0f, z));
    for (int frame = 0; frame < 60 * 60; ++frame) {
      step();
      if (each_frame() || pilot().state() != engine::AutopilotState::driving) {
        return;
      }
    }
  }
  void drive_to(float z) {
    drive_to(z, [] { return false; });
  }
  /// Backs the roller straight down the road with the driving controls'
  /// brake, which reverses a standing machine, until its middle is behind
  /// `z`; then lets it roll to a stop.
  void reverse_to(float z) {
    auto& controls = *at("/Canvas/Driving_Controls").get_component<engine::DrivingControls>();
    controls.brake_down();
    for (int frame = 0; frame < 60 * 60 && roller().object().position().z > z; ++frame) {
      step();
    }
    controls.brake_up();
    run_for(3.0f);
    ASSERT_NEAR(roller().speed_kmh(), 0.0f, 0.5f);
    ASSERT_NEAR(roller().object().position().x, 0.0f, 0.5f) << "straight down the road";
  }
  /// Drives along the whole road until the slider reaches its target; the
  /// game time of that frame, or -1 when it never does.
  double roll_to_the_target() {
    double reached = -1.0;
    drive_to(road_end(), [&] {
      reached = slider().value() == GetParam().target ? now() : -1.0;
      return reached > 0.0;
    });
    return reached;
  }
  static float road_end() {
    return kFirstTile + kTileLength * static_cast<float>(GetParam().tiles) + 4.0f;
  }

  engine::Autopilot* pilot_ = nullptr;
};

TEST_P(RollLevelTest, RollingTheWholeRoadWinsOnTheLastTileAndWritesTheKeyOnTime) {
  const RollLevel& c = GetParam();
  start_level();
  ASSERT_EQ(static_cast<int>(tiles().size()), c.tiles) << "every tile of the road is needed";
  for (Object* tile : tiles()) {
    EXPECT_EQ(tile->tag(), "ChangeR") << tile->path();
  }
  EXPECT_FLOAT_EQ(slider().value(), c.start);
  EXPECT_FALSE(in_level("Roller_Slider").active_self()) << "shown with the first tile";

  double last_tile = -1.0;
  drive_to(road_end(), [&] {
    if (last_tile < 0.0 && slider().value() == c.target) {
      last_tile = now();
      EXPECT_EQ(rolled_tiles(), c.tiles) << "the target comes with the last tile, not before";
      EXPECT_EQ(stored(c.key.empty() ? keys::Black_Road : c.key), c.key_at == KeyAt::last_tile);
      EXPECT_FALSE(completed());
    }
    return last_tile > 0.0;  // the roller drives on while the level ends
  });
  ASSERT_GT(last_tile, 0.0) << "the slider never reached " << c.target << "; it shows "
                            << slider().value() << " after " << rolled_tiles() << " tiles; "
                            << route_report();
  EXPECT_TRUE(in_level("Roller_Slider").active_self());

  run_to(last_tile + c.panel_after - 0.05);
  EXPECT_FALSE(completed());
  if (c.key_at == KeyAt::panel) {
    EXPECT_EQ(stored(c.key), 0) << "written only with the complete panel";
  }
  run_to(last_tile + c.panel_after + 0.05);
  EXPECT_TRUE(completed());
  run_for(3.0f);
  EXPECT_FLOAT_EQ(slider().value(), c.target) << "no tile counted twice on the way";
  for (std::string_view key :
       {keys::Road, keys::Truck_Road, keys::Clean_Road, keys::Clean_Road_, keys::Water_Road,
        keys::Water_Road_, keys::Roller_Road, keys::Roller_Road_, keys::Black_Road}) {
    EXPECT_EQ(stored(key), key == c.key ? 1 : 0) << key;
  }
  EXPECT_EQ(stored(keys::cash), 1000);
  EXPECT_EQ(errors(), 0u);
}

TEST_P(RollLevelTest, RollingBackOntoTheFirstTileCountsItAgainOnlyWhereItKeepsItsCollider) {
  const RollLevel& c = GetParam();
  start_level();
  const float step = c.target > c.start ? 2.0f : -2.0f;
  // The drum on the first tile and no further.
  const float on_first_tile = kFirstTile - kDrumAhead + 0.5f;
  drive_to(on_first_tile);
  ASSERT_TRUE(pilot().done()) << pilot().failure() << "; " << route_report();
  EXPECT_FLOAT_EQ(slider().value(), c.start + step);
  reverse_to(1.0f);
  drive_to(on_first_tile);
  ASSERT_TRUE(pilot().done()) << pilot().failure() << "; " << route_report();
  const int counted = c.again == MetAgain::counts_again ? 2 : 1;
  EXPECT_FLOAT_EQ(slider().value(), c.start + step * static_cast<float>(counted));
  EXPECT_EQ(tiles()[0]->active_self(), c.again != MetAgain::tile_hidden);
  EXPECT_EQ(rolled_tiles(), 1);
}

// Rolling over the last tiles again after the win: a roller that counts them
// again lands on the full bar once more and starts its finish again, and the
// level is still completed once.
class RollAgainTest : public RollLevelTest {};

TEST_P(RollAgainTest, RollingBackOverTheLastTilesAfterTheWinCompletesOnce) {
  const RollLevel& c = GetParam();
  start_level();
  const auto& dust = *in_level("Dust_Sound").get_component<engine::AudioSource>();
  ASSERT_GT(roll_to_the_target(), 0.0) << route_report();
  drive_to(road_end());
  ASSERT_TRUE(pilot().done()) << pilot().failure() << "; " << route_report();
  ASSERT_TRUE(completed());
  EXPECT_EQ(dust.play_count(), c.tiles);

  // Backs down the road until the drum stands on the 11th tile of 13 (it
  // rolls on for about 3 m once the brake is let go), then rolls to the end.
  constexpr float kEleventhTile = kFirstTile + kTileLength * 10.0f;
  reverse_to(kEleventhTile + 1.0f);
  const float drum = roller().object().position().z + kDrumAhead;
  ASSERT_NEAR(drum, kEleventhTile, 1.2f) << "the drum stands on the 11th tile only";
  drive_to(road_end());
  ASSERT_TRUE(pilot().done()) << pilot().failure() << "; " << route_report();
  run_for(3.0f);  // past a second finish's wait
  // Met again: backwards the 13th, 12th and 11th tiles, forwards the 12th and 13th.
  const int again = c.again == MetAgain::counts_again ? 5 : 0;
  EXPECT_EQ(dust.play_count(), c.tiles + again);
  EXPECT_FLOAT_EQ(slider().value(), c.target);
  EXPECT_EQ(stored(c.key), 1);
  EXPECT_EQ(stored(keys::cash), 1000) << "completed once";
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, RollAgainTest, testing::Values(kRollLevels[0], kRollLevels[1]),
                         [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(Levels, RollLevelTest, testing::ValuesIn(kRollLevels),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The end cinematics, seen in the real scene after the last tile

struct Shown {
  double after;  // seconds after the last tile
  const char* path;
  bool active;
};

/// What each end cinematic shows, by level.
const std::vector<Shown>& ending_of(int level) {
  static const std::vector<Shown> level_13 = {
      {0.5, "/Canvas/Black_Panel", true},
      {0.5, "/Cameras/Driving_Camera", false},
      {0.5, "/Canvas/Driving_Controls", false},
      {0.5, "/End_Cinematics/Level_14_End_Animation", false},
      {1.5, "/Canvas/Black_Panel", false},
      {1.5, "/End_Cinematics/Level_14_End_Animation", true},
      {1.5, "/Canvas/Captions/Caption_8", true},
      {10.5, "/End_Cinematics/Level_14_End_Animation", true},
      {11.5, "/End_Cinematics/Level_14_End_Animation", false},
      {11.5, "/Canvas/Captions/Caption_8", false},
      {11.5, "/Cameras/Driving_Camera", true},
      {11.5, "/Canvas/Driving_Controls", true},
  };
  static const std::vector<Shown> level_16 = {
      {0.5, "/Canvas/Black_Panel", true},
      {0.5, "/Cameras/Driving_Camera", false},
      {0.5, "/Off_Road/Env_6", true},
      {2.0, "/Canvas/Black_Panel", false},
      {2.0, "/Off_Road/Env_6", false},
      {2.0, "/End_Cinematics/Level__End_Animation_1", true},
      {2.0, "/End_Cinematics/Level__End_Animation_2", true},
      {2.0, "/Canvas/Captions/Caption_14", true},
      {5.0, "/Canvas/Captions/Caption_14", false},
      {5.0, "/Canvas/Black_Panel", true},
      {6.0, "/Canvas/Black_Panel", false},
      {6.0, "/End_Cinematics/Level__End_Animation_0", true},
      {6.0, "/End_Cinematics/Level__End_Animation_3", false},
      {14.0, "/End_Cinematics/Level__End_Animation_0", true},
      {15.0, "/End_Cinematics/Level__End_Animation_0", false},
      {15.0, "/End_Cinematics/Level__End_Animation_1", false},
      {15.0, "/End_Cinematics/Level__End_Animation_2", false},
      {15.0, "/Cameras/Driving_Camera", true},
      {15.0, "/Canvas/Driving_Controls", true},
  };
  return level == 13 ? level_13 : level_16;
}

struct Heard {
  double after;  // seconds after the last tile
  const char* path;
  int plays;                    // times the source was started since the scene loaded
  std::optional<bool> playing;  // unset: either
};

/// What each end cinematic plays, by level.
const std::vector<Heard>& sounds_of(int level) {
  static const std::vector<Heard> level_13 = {
      {0.5, "/Audio/Music_Off_Road", 1, false},
      {0.5, "/Audio/Voice_15", 0, false},
      {1.5, "/Audio/Voice_15", 1, true},
      {11.5, "/Audio/Voice_15", 1, false},
  };
  static const std::vector<Heard> level_16 = {
      {0.5, "/Audio/Music_Off_Road", 1, false}, {0.5, "/Audio/Voice_21", 0, false},
      {2.0, "/Audio/Voice_21", 1, {}},          {5.0, "/Audio/Voice_6", 0, false},
      {6.0, "/Audio/Voice_6", 1, {}},           {10.0, "/Audio/Voice_22", 0, false},
      {11.0, "/Audio/Voice_22", 1, {}},
  };
  return level == 13 ? level_13 : level_16;
}

class RollEndingTest : public RollLevelTest {};

TEST_P(RollEndingTest, ShotsShowAndHideOnTimeAndTheDrivingViewComesBack) {
  const RollLevel& c = GetParam();
  start_level();
  const double last_tile = roll_to_the_target();
  ASSERT_GT(last_tile, 0.0) << route_report();
  for (const Shown& shown : ending_of(c.level)) {
    run_to(last_tile + shown.after);
    EXPECT_EQ(at(shown.path).active_self(), shown.active)
        << shown.path << " " << shown.after << " s after the last tile";
    if (c.level == 13 && shown.after < 11.0) {
      EXPECT_TRUE(roller().body()->kinematic()) << "the roller waits where it finished";
    }
  }
  EXPECT_TRUE(completed());
  EXPECT_EQ(errors(), 0u);
}

TEST_P(RollEndingTest, VoicesPlayOnTimeAndTheMusicStops) {
  const RollLevel& c = GetParam();
  start_level();
  const double last_tile = roll_to_the_target();
  ASSERT_GT(last_tile, 0.0) << route_report();
  for (const Heard& heard : sounds_of(c.level)) {
    run_to(last_tile + heard.after);
    const auto* source = at(heard.path).get_component<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << heard.path;
    EXPECT_EQ(source->play_count(), heard.plays) << heard.path << " " << heard.after << " s";
    if (heard.playing.has_value()) {
      EXPECT_EQ(source->is_playing(), *heard.playing) << heard.path << " " << heard.after << " s";
    }
  }
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, RollEndingTest, testing::Values(kRollLevels[2], kRollLevels[3]),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The openings hand the roller over

/// What the opening shows, seconds after the scene starts.
const std::vector<Shown>& opening_of(int level) {
  static const std::vector<Shown> level_13 = {
      {0.5, "/Canvas/Black_Panel", true},
      {0.5, "/Cameras/Driving_Camera", false},
      {1.5, "/Cinematics/Level_14_Start_aniamtion_", true},
      {1.5, "/Canvas/Captions/Caption_7", true},
      {1.5, "/Canvas/Skip_Btn", true},
      {1.5, "/Levels/Level_14/Road_Roller", true},
      {17.5, "/Cinematics/Level_14_Start_aniamtion_", false},
      {17.5, "/Canvas/Captions/Caption_7", false},
      {18.5, "/Canvas/Black_Panel", false},
      {18.5, "/Cameras/Driving_Camera", true},
  };
  static const std::vector<Shown> level_16 = {
      {1.5, "/Cinematics/Level_17_Starting_Animation", true},
      {1.5, "/Canvas/Captions/Caption_13", true},
      {1.5, "/Levels/Level_17/Road_Roller_17", false},
      {17.5, "/Levels/Level_17/Road_Roller_17", false},
      {17.5, "/Cinematics/Level_17_Starting_Animation", false},
      {18.5, "/Levels/Level_17/Road_Roller_17", true},
      {18.5, "/Cameras/Driving_Camera", true},
  };
  static const std::vector<Shown> level_18 = {
      {1.5, "/Cinematics/Level_17_Starting_Animation", true},
      {1.5, "/Canvas/Captions/Caption_13", true},
      {1.5, "/Levels/Level_19/RoadRoller", true},
      {17.5, "/Cinematics/Level_17_Starting_Animation", false},
      {18.5, "/Levels/Level_17", false},
      {18.5, "/Levels/Level_19/RoadRoller", true},
      {18.5, "/Cameras/Driving_Camera", true},
  };
  return level == 13 ? level_13 : level == 16 ? level_16 : level_18;
}

class RollOpeningTest : public RollLevelTest {};

TEST_P(RollOpeningTest, OpeningShowsItsShotAndHandsTheLevelsRollerOver) {
  const RollLevel& c = GetParam();
  world().service<engine::Preferences>().set_int(keys::level, c.level);
  ASSERT_TRUE(world().scenes().load_now("GamePlay"));
  for (const Shown& shown : opening_of(c.level)) {
    run_to(shown.after);
    EXPECT_EQ(at(shown.path).active_self(), shown.active)
        << shown.path << " " << shown.after << " s after the start";
  }
  EXPECT_TRUE(roller().object().active_in_hierarchy());
  EXPECT_TRUE(roller().ready()) << "the roller drives once the opening ends";
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, RollOpeningTest,
                         testing::Values(kRollLevels[2], kRollLevels[3], kRollLevels[4]),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// What the cinematics of these levels show is drawn, and their captions read

class RollSceneTest : public content_tests::RealContentTest {};

TEST_F(RollSceneTest, CinematicObjectsAreDrawnAndCaptionsHaveText) {
  ASSERT_TRUE(world().scenes().load_now("GamePlay"));
  for (const char* path :
       {"/Cinematics/Level_14_Start_aniamtion_", "/Cinematics/Level_17_Starting_Animation",
        "/End_Cinematics/Level_14_End_Animation", "/End_Cinematics/Level__End_Animation_0",
        "/End_Cinematics/Level__End_Animation_1", "/End_Cinematics/Level__End_Animation_2",
        "/End_Cinematics/Level__End_Animation_3"}) {
    SCOPED_TRACE(path);
    Object* shot = world().scenes().find(path);
    ASSERT_NE(shot, nullptr);
    std::vector<engine::Renderer*> meshes;
    shot->get_components_in_children(meshes, true);
    EXPECT_FALSE(meshes.empty());
    for (const engine::Renderer* mesh : meshes) {
      EXPECT_FALSE(mesh->material().name.empty()) << mesh->object().path();
    }
  }
  for (const char* path : {"/Canvas/Captions/Caption_7", "/Canvas/Captions/Caption_8",
                           "/Canvas/Captions/Caption_13", "/Canvas/Captions/Caption_14"}) {
    SCOPED_TRACE(path);
    Object* caption = world().scenes().find(path);
    ASSERT_NE(caption, nullptr);
    std::vector<engine::Text*> texts;
    caption->get_components_in_children(texts, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GT(texts[0]->text().size(), 10u);
  }
}

}  // namespace
