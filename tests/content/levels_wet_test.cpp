// Levels 6, 7, 14 and 15 as the content lays them out in "GamePlay": the water
// and mixer trucks drive their road, every tile counts once, the last one wins
// the level with its road-stage flag at the right moment, and the second-mode
// levels open and end with their own shots.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "real_content_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_controls.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"
#include "tasks/shared/road_tiles.h"

namespace {

namespace keys = progress_keys;
using engine::Object;
using engine::Vec3;

using content_tests::kFrame;
constexpr double kOpeningSeconds = 18.0;  // the short opening cinematics of levels 14 and 15

class WetLevelTest : public content_tests::RealContentTest {
 protected:
  Object& at(std::string_view path) {
    Object* object = world().scenes().find(path);
    if (object == nullptr) {
      throw std::runtime_error("no object " + std::string(path));
    }
    return *object;
  }
  template <class T>
  T& on(std::string_view path) {
    T* component = at(path).get_component<T>();
    if (component == nullptr) {
      throw std::runtime_error(std::string(path) + " lacks a component the test needs");
    }
    return *component;
  }

  bool shown(std::string_view path) { return at(path).active_in_hierarchy(); }
  void click(std::string_view path) { on<engine::Button>(path).click(); }
  engine::DrivingControls& controls() {
    return on<engine::DrivingControls>("/Canvas/Driving_Controls");
  }
  bool kinematic(std::string_view machine) { return on<engine::Rigidbody>(machine).kinematic(); }

  double now() const { return world_->time().time(); }
  void advance_to(double seconds) {
    while (now() < seconds) {
      step(1, kFrame);
    }
  }
  bool completed() { return shown("/Canvas/Complete_Panel"); }
  int stored(std::string_view key) { return world().service<engine::Preferences>().get_int(key); }

  std::vector<Object*> tagged_in(std::string_view group, std::string_view tag) {
    std::vector<Object*> found;
    Object& root = at(group);
    for (std::size_t i = 0; i < root.child_count(); ++i) {
      if (root.child(i).tag() == tag) {
        found.push_back(&root.child(i));
      }
    }
    return found;
  }

  /// Holds the gas until `slider` shows `target`, at most `seconds`; keeps
  /// every value the slider passes through. Returns the time of the tile that
  /// reached the target, or a negative time when it never came.
  double hold_gas_until(engine::Slider& slider, float target, std::vector<float>& values,
                        double seconds = 40.0) {
    const double give_up = now() + seconds;
    controls().gas_down();
    double reached = -1.0;
    while (now() < give_up) {
      const float before = slider.value();
      step(1, kFrame);
      if (slider.value() != before) {
        values.push_back(slider.value());
      }
      if (slider.value() == target) {
        reached = now();
        break;
      }
    }
    controls().gas_up();
    return reached;
  }
};

// ---------------------------------------------------------------------------
// Every level played through: the tiles, the slider, the flag and the panel

struct WetLevel {
  const char* name;
  int level;
  const char* group;
  const char* machine;
  const char* slider;       // the progress slider the task moves
  const char* objective;    // first mode: the objective panel; second mode: nullptr
  const char* task_button;  // second mode: the button that lets the truck go
  int tiles;                // the level's tiles; all of them finish the task
  const char* surface;
  std::string_view flag;
  bool flag_with_last_tile;        // else written with the complete panel
  double panel_after;              // seconds from the last tile to the complete panel
  const char* on_with_first_tile;  // shown from the first counted tile on; nullptr: none
  std::size_t cracks;              // cracks in the road, cleared as the truck passes
};

void PrintTo(const WetLevel& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const WetLevel kWetLevels[] = {
  {"Water_L6",  6,  "/Levels/Level_7",  "/Levels/Level_7/WaterTruck",   "/Levels/Level_7/Water_Slider",
   "/Canvas/Objective_Panels/Objective_Panel_7", nullptr, 13, "Wet_Road", keys::Water_Road, false, 0.5,
   "/Levels/Level_7/WaterTruck/SprayBar/Water_Spray", 0},
  {"Mixer_L7",  7,  "/Levels/Level_8",  "/Levels/Level_8/MixerTruck",   "/Canvas/Mixer_Slider",
   "/Canvas/Objective_Panels/Objective_Panel_8", nullptr, 13, "Concrete", keys::Clean_Road, true, 3.0,
   nullptr, 3},
  {"Water_L14", 14, "/Levels/Level_15", "/Levels/Level_15/Water_Truck", "/Canvas/Mud_Slider_1",
   nullptr, "/Canvas/Water_Btn", 11, "Wet_Road", keys::Water_Road_, false, 11.0,
   "/Levels/Level_15/Water_Truck/SprayBar/Water_Spray", 0},
  {"Mixer_L15", 15, "/Levels/Level_16", "/Levels/Level_16/Mixer_Truck", "/Canvas/Mixer_Slider",
   nullptr, "/Canvas/Cement_Btn", 11, "Smooth_Concrete", keys::Clean_Road_, false, 11.0,
   nullptr, 0},
};
// clang-format on

class WetLevelPlayTest : public WetLevelTest, public testing::WithParamInterface<WetLevel> {
 protected:
  /// Starts the level as a player does: confirms the objective, or watches
  /// the opening and presses the task button.
  void start(const WetLevel& c) {
    load_road_level(c.level);
    if (c.objective != nullptr) {
      click(std::string(c.objective) + "/OK");
    } else {
      advance_to(kOpeningSeconds + 0.1);
      ASSERT_TRUE(shown(c.task_button));
      click(c.task_button);
    }
    step(30, kFrame);  // settles on its wheels
  }
};

TEST_P(WetLevelPlayTest, EveryTileCountsOnceAndTheLastWinsTheLevelWithItsFlagOnTime) {
  const WetLevel& c = GetParam();
  start(c);
  const float target = 2.0f * static_cast<float>(c.tiles);

  const std::vector<Object*> tiles = tagged_in(c.group, tasks::kRoadTileTag);
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(c.tiles));
  for (Object* tile : tiles) {
    EXPECT_EQ(tile->get_component<engine::Renderer>()->material().name, "Old_Road");
  }
  if (c.objective != nullptr) {
    const std::string& text = on<engine::Text>(std::string(c.objective) + "/Objective_Text").text();
    EXPECT_NE(text.find(std::to_string(c.tiles) + " road tiles"), std::string::npos)
        << "the objective names the level's tile count: " << text;
  }
  auto& slider = on<engine::Slider>(c.slider);
  EXPECT_TRUE(shown(c.slider));
  EXPECT_EQ(slider.value(), 0.0f);
  EXPECT_GE(slider.max_value(), target);
  if (c.on_with_first_tile != nullptr) {
    EXPECT_FALSE(shown(c.on_with_first_tile));
  }
  const std::size_t cracks = tagged_in(c.group, tasks::kCrackTag).size();
  EXPECT_EQ(cracks, c.cracks);

  std::vector<float> values;
  const double last_tile = hold_gas_until(slider, target, values);
  ASSERT_GE(last_tile, 0.0) << "the slider stopped at " << slider.value() << "; " << route_report();

  // One step of 2 per tile, each tile once, every one resurfaced.
  ASSERT_EQ(values.size(), static_cast<std::size_t>(c.tiles));
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i], 2.0f * static_cast<float>(i + 1)) << "tile " << i;
  }
  for (Object* tile : tiles) {
    SCOPED_TRACE(tile->path());
    EXPECT_EQ(tile->get_component<engine::Renderer>()->material().name, c.surface);
    EXPECT_FALSE(tile->get_component<engine::BoxCollider>()->enabled()) << "counted once";
  }
  if (c.on_with_first_tile != nullptr) {
    EXPECT_TRUE(shown(c.on_with_first_tile));
  }
  for (Object* crack : tagged_in(c.group, tasks::kCrackTag)) {
    EXPECT_FALSE(crack->active_self()) << crack->path() << " cleared by the passing truck";
  }

  EXPECT_EQ(stored(c.flag), c.flag_with_last_tile ? 1 : 0);
  advance_to(last_tile + c.panel_after - 0.05);
  EXPECT_FALSE(completed());
  EXPECT_EQ(stored(c.flag), c.flag_with_last_tile ? 1 : 0);
  advance_to(last_tile + c.panel_after + 0.05);
  EXPECT_TRUE(completed());
  EXPECT_EQ(stored(c.flag), 1);
  EXPECT_EQ(stored(keys::cash), 1000);
  advance_to(now() + 15.0);
  EXPECT_EQ(stored(keys::cash), 1000) << "completed once";
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WetLevelPlayTest, testing::ValuesIn(kWetLevels),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The openings of levels 14 and 15: the truck waits for its task button

struct Opening {
  const char* name;
  int level;
  const char* shot;
  const char* caption;
  const char* machine;
  const char* task_button;
  const char* loaded;  // shown by the task button; nullptr: none
  bool skip;           // skipped after 5 s instead of watched to its end
};

void PrintTo(const Opening& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const Opening kOpenings[] = {
  {"Water_L14_Watched", 14, "/Cinematics/Level_15_Start_aniamtion_", "/Canvas/Captions/Caption_9",
   "/Levels/Level_15/Water_Truck", "/Canvas/Water_Btn", nullptr, false},
  {"Water_L14_Skipped", 14, "/Cinematics/Level_15_Start_aniamtion_", "/Canvas/Captions/Caption_9",
   "/Levels/Level_15/Water_Truck", "/Canvas/Water_Btn", nullptr, true},
  {"Mixer_L15_Watched", 15, "/Cinematics/Level_16_Start_aniamtion_", "/Canvas/Captions/Caption_11",
   "/Levels/Level_16/Mixer_Truck", "/Canvas/Cement_Btn", "/Levels/Level_16/Mixer_Truck/Cement_Load", false},
  {"Mixer_L15_Skipped", 15, "/Cinematics/Level_16_Start_aniamtion_", "/Canvas/Captions/Caption_11",
   "/Levels/Level_16/Mixer_Truck", "/Canvas/Cement_Btn", "/Levels/Level_16/Mixer_Truck/Cement_Load", true},
};
// clang-format on

class WetOpeningTest : public WetLevelTest, public testing::WithParamInterface<Opening> {};

TEST_P(WetOpeningTest, TheTruckWaitsForItsButtonWhichLetsItDrive) {
  const Opening& c = GetParam();
  load_road_level(c.level);
  const std::string shot_camera = std::string(c.shot) + "/Shot_Camera";

  advance_to(0.5);
  EXPECT_TRUE(shown("/Canvas/Black_Panel"));
  EXPECT_FALSE(shown("/Cameras/Driving_Camera"));
  EXPECT_FALSE(shown("/Canvas/Driving_Controls"));
  advance_to(1.5);
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(shown(shot_camera));
  EXPECT_TRUE(shown(c.caption));
  EXPECT_FALSE(on<engine::Text>(std::string(c.caption) + "/Caption_Text").text().empty());
  EXPECT_TRUE(shown("/Canvas/Skip_Btn"));
  const Vec3 early = at(shot_camera).position();
  advance_to(5.0);
  EXPECT_GT(glm::length(at(shot_camera).position() - early), 1.0f) << "the shot camera moves";

  if (c.skip) {
    click("/Canvas/Skip_Btn");
  } else {
    advance_to(kOpeningSeconds - 0.05);
    EXPECT_FALSE(shown(c.task_button));
    advance_to(kOpeningSeconds + 0.05);
  }
  EXPECT_FALSE(shown(c.shot));
  EXPECT_FALSE(shown(c.caption));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_TRUE(shown("/Canvas/Driving_Controls"));
  EXPECT_TRUE(shown(c.task_button));
  EXPECT_TRUE(kinematic(c.machine));
  if (c.loaded != nullptr) {
    EXPECT_FALSE(shown(c.loaded));
  }

  // The gas does nothing while the truck is held.
  const Vec3 parked = at(c.machine).position();
  controls().gas_down();
  step(120, kFrame);
  controls().gas_up();
  EXPECT_LT(glm::length(at(c.machine).position() - parked), 0.01f);

  click(c.task_button);
  EXPECT_FALSE(shown(c.task_button));
  EXPECT_FALSE(kinematic(c.machine));
  if (c.loaded != nullptr) {
    EXPECT_TRUE(shown(c.loaded));
  }
  controls().gas_down();
  step(120, kFrame);
  controls().gas_up();
  EXPECT_GT(glm::dot(at(c.machine).position() - parked, at(c.machine).forward()), 3.0f);
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WetOpeningTest, testing::ValuesIn(kOpenings),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The end cinematic that levels 14 and 15 share, shot by shot

struct Ending {
  const char* name;
  int level;
  const char* machine;
  const char* slider;
  const char* task_button;
  float target;
  const char* voice;
  const char* caption;
  const char* hidden_at_once;  // the truck's load, hidden as the cinematic starts; nullptr: none
  bool freezes;                // the truck stops dead on the last tile
  std::string_view flag;
};

void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const Ending kEndings[] = {
  {"Water_L14", 14, "/Levels/Level_15/Water_Truck", "/Canvas/Mud_Slider_1", "/Canvas/Water_Btn", 22.0f,
   "/Audio/Voice_17", "/Canvas/Captions/Caption_10", nullptr, true, keys::Water_Road_},
  {"Mixer_L15", 15, "/Levels/Level_16/Mixer_Truck", "/Canvas/Mixer_Slider", "/Canvas/Cement_Btn", 22.0f,
   "/Audio/Voice_19", "/Canvas/Captions/Caption_12", "/Levels/Level_16/Mixer_Truck/Cement_Load", false,
   keys::Clean_Road_},
};
// clang-format on

class WetEndingTest : public WetLevelTest, public testing::WithParamInterface<Ending> {};

TEST_P(WetEndingTest, FinishedTrackIsShownThenTheLevelCompletes) {
  const Ending& c = GetParam();
  constexpr const char* kShot = "/End_Cinematics/Level_15_End_aniamtion_";
  constexpr const char* kShotCamera = "/End_Cinematics/Level_15_End_aniamtion_/Shot_Camera";
  constexpr const char* kPivot = "/End_Cinematics/Level_15_End_aniamtion_/Pivot";
  load_road_level(c.level);
  advance_to(kOpeningSeconds + 0.1);
  click(c.task_button);
  std::vector<float> values;
  const double t = hold_gas_until(on<engine::Slider>(c.slider), c.target, values);
  ASSERT_GE(t, 0.0) << route_report();
  EXPECT_EQ(kinematic(c.machine), c.freezes);

  advance_to(t + 0.5);
  EXPECT_TRUE(shown("/Canvas/Black_Panel"));
  EXPECT_FALSE(shown("/Canvas/Driving_Controls"));
  EXPECT_FALSE(shown("/Cameras/Driving_Camera"));
  EXPECT_FALSE(on<engine::AudioSource>("/Audio/Music_Off_Road").is_playing());
  EXPECT_FALSE(shown(kShot));
  if (c.hidden_at_once != nullptr) {
    EXPECT_FALSE(shown(c.hidden_at_once));
  }

  advance_to(t + 1.5);
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(shown(kShotCamera));
  EXPECT_TRUE(shown(c.caption));
  EXPECT_TRUE(on<engine::AudioSource>(c.voice).is_playing());
  EXPECT_FALSE(shown("/Cameras/Driving_Camera"));
  const Vec3 early = at(kShotCamera).position();
  EXPECT_NEAR(glm::length(early - at(kPivot).position()), 30.0f, 0.01f);

  advance_to(t + 10.9);
  EXPECT_TRUE(shown(kShot));
  EXPECT_GT(glm::length(at(kShotCamera).position() - early), 5.0f) << "the camera circles";
  EXPECT_FALSE(completed());
  EXPECT_EQ(stored(c.flag), 0);

  advance_to(t + 11.05);
  EXPECT_FALSE(shown(kShot));
  EXPECT_FALSE(shown(c.caption));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_TRUE(shown("/Canvas/Driving_Controls"));
  EXPECT_TRUE(completed());
  EXPECT_EQ(stored(c.flag), 1);
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WetEndingTest, testing::ValuesIn(kEndings),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
