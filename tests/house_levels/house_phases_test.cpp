// The real "HouseConstruction" scene, level by level: which templates a
// house level copies, and what the opening cutscene starts.

#include <string>

#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "house_scene.h"
#include "menu/mm_manager.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/vehicle.h"

namespace {

using house_tests::HouseSceneTest;
namespace paths = house_tests::paths;

// What one house level should look like once its opening has ended. When on_foot is false, the
// driving camera and controls are expected in place of the player and the walking controls.
struct LevelCase {
  int house_level;
  bool on_foot;  // the opening cutscene starts the level on foot, else in a machine
  bool old_house_shown;
};

// Levels 1 and 4 start in a machine, and the old house stands only in levels 0 and 1.
constexpr LevelCase kLevels[] = {
    {0, true, true}, {1, false, true}, {2, true, false}, {3, true, false}, {4, false, false},
};

// Walks up the parents and compares addresses, so an object counts as inside itself. The walk ends
// with false once it passes the topmost parent.
bool inside(const engine::Object& object, const engine::Object& root) {
  for (const engine::Object* o = &object; o != nullptr; o = o->parent()) {
    if (o == &root) {
      return true;
    }
  }
  return false;
}

TEST_F(HouseSceneTest, EachHouseLevelCopiesTheTemplatesOfItsNumberAndStartsAsItsCutsceneSays) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE("house level " + std::to_string(c.house_level));
    // Levels count from 0 but template names from 1: house level 2 uses "Cutscene3" and "Level3".
    const std::string number = std::to_string(c.house_level + 1);
    // Taken anew on each pass, since loading the scene brings a new handler.
    GamePlay_Handler& house = load_house(c.house_level);
    EXPECT_EQ(GamePlay_Handler::levelindex, c.house_level);
    EXPECT_EQ(shown(paths::old_house), c.old_house_shown);
    ASSERT_TRUE(house.current_cutscene);
    EXPECT_EQ(house.current_cutscene->name(), "Cutscene" + number);
    EXPECT_TRUE(house.current_cutscene->active_in_hierarchy());
    EXPECT_FALSE(house.current_level) << "the level waits for its cutscene";

    play_opening();
    ASSERT_TRUE(house.current_level);
    EXPECT_EQ(house.current_level->name(), "Level" + number);
    EXPECT_TRUE(house.current_level->active_in_hierarchy());
    EXPECT_FALSE(house.current_cutscene->active_self());
    EXPECT_TRUE(shown(paths::statement_panel));
    // The list of sentences is indexed from 0, unlike the template names, so house level 2 shows
    // the third sentence.
    EXPECT_EQ(house.Objectivetxt->text(), house.Statements.at(c.house_level));
    ASSERT_TRUE(house.Player_Car);
    EXPECT_TRUE(inside(house.Player_Car->object(), *house.current_level))
        << "the car is the level's own";
    EXPECT_EQ(shown(paths::player), c.on_foot);
    EXPECT_EQ(shown(paths::player_controls), c.on_foot);
    EXPECT_EQ(shown(paths::driving_camera), !c.on_foot);
    EXPECT_EQ(shown(paths::driving_controls), !c.on_foot);
    // A machine level seats the player at once; on foot the camera waits
    // for the walk to the car.
    const auto* camera = object(paths::driving_camera).get_component<engine::DrivingCamera>();
    // Comparing two booleans checks both directions: the camera must follow the car in a machine
    // level and must not follow it yet on foot.
    EXPECT_EQ(camera->target().get() == house.Player_Car.get(), !c.on_foot);
    EXPECT_EQ(errors(), 0u);
  }
}

TEST_F(HouseSceneTest, TheTimerRunsFromTheStartAndTheObjectivesAreFiveSentences) {
  GamePlay_Handler& house = load_house(0);
  EXPECT_TRUE(house.m_startTimer);
  step();
  // One frame after eight minutes leaves about 479.98 seconds, and the label drops the fraction: 7
  // minutes and 59 seconds.
  EXPECT_EQ(house.m_timerLabel->text(), "07:59");
  ASSERT_EQ(house.Statements.size(), 5u);
  for (const std::string& statement : house.Statements) {
    EXPECT_GT(statement.size(), 20u) << statement;
    EXPECT_EQ(statement.back(), '.') << statement;
  }
}

TEST_F(HouseSceneTest, TheDrivingControlSwitchAlternatesAndIsStored) {
  // Level 1 starts in a machine, so the driving controls are on screen after the opening. shown()
  // needs that, because it is true only when the parents are active too.
  GamePlay_Handler& house = load_house(1);
  play_opening();
  house.ChangeCont();
  EXPECT_EQ(prefs().get_int("ChangeControl"), 1);
  EXPECT_TRUE(shown("/Canvas/Driving_Controls/Touch_Buttons"));
  // A different method, but it flips the same stored choice: 0 becomes 1 above and returns to 0
  // here.
  house.RewardGiven6();
  EXPECT_EQ(prefs().get_int("ChangeControl"), 0);
  EXPECT_TRUE(shown("/Canvas/Driving_Controls/Steering_Wheel"));
  EXPECT_FALSE(shown("/Canvas/Driving_Controls/Touch_Buttons"));
}

TEST_F(HouseSceneTest, TheOpeningCutsceneMovesItsCameraAndShowsItsSubtitlesInTurn) {
  GamePlay_Handler& house = load_house(0);
  engine::Object& camera = object("/Cutscene1/Camera");
  engine::Object& subtitle = object("/Cutscene1/Subtitle");
  step();
  const engine::Vec3 start = camera.local_position();
  // The checks fall at about 1.5, 4.5 and 6.5 seconds: during the first subtitle, during the
  // second, and after the end, when the level has been started.
  run_for(1.5f);
  const auto* label = subtitle.get_component<engine::Text>();
  EXPECT_EQ(label->text(), "Foreman: Welcome to the site. Today we start building a new house.");
  EXPECT_FLOAT_EQ(label->color().a, 1.0f);
  EXPECT_NE(camera.local_position(), start) << "the camera moves";
  run_for(3.0f);
  EXPECT_EQ(label->text(), "Walk over to the pickup and drive it to the building plot.");
  EXPECT_FALSE(house.current_level) << "the level waits for the cutscene's end";
  run_for(2.0f);
  EXPECT_TRUE(house.current_level);
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
