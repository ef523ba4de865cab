// The house level task on the real levels: into the car, the checkpoints
// and the two endings at the parking place.

#include <string>

#include <gtest/gtest.h>

#include "house_levels/gameplay_handler.h"
#include "house_scene.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/showcase_orbit.h"
#include "tasks/house/player_collision.h"

namespace {

using house_tests::HouseSceneTest;
namespace paths = house_tests::paths;

// Calls the task's trigger handler by hand instead of driving there, so each test picks the marker
// and the moment itself.
class PlayerCollisionTest : public HouseSceneTest {
 protected:
  /// The house level `house_level` with its opening cutscene played.
  GamePlay_Handler& start_level(int house_level) {
    GamePlay_Handler& house = load_house(house_level);
    play_opening();
    return house;
  }
  // Built from the current level's name, so the same marker name finds its own object in whichever
  // level is loaded.
  std::string level_path(const std::string& child) {
    return "/" + handler().current_level->name() + "/" + child;
  }
  /// The task on the level's vehicle meets the marker at `marker`.
  void car_meets(const std::string& marker) {
    // The vehicle carries a task of its own, apart from the one on the walking player, so Parking
    // and the checkpoints are reported through the car.
    auto* task = handler().Player_Car->object().get_component<PlayerCollision>();
    ASSERT_NE(task, nullptr);
    meets(*task, marker);
  }
  void meets(PlayerCollision& task, const std::string& marker) {
    auto* trigger = object(level_path(marker)).get_component<engine::BoxCollider>();
    // A failed ASSERT leaves only this helper; the test body goes on after it.
    ASSERT_NE(trigger, nullptr) << marker;
    task.on_trigger_begin(*trigger);
  }
};

TEST_F(PlayerCollisionTest, TheCarMarkerPutsTheWalkingPlayerIntoTheCar) {
  GamePlay_Handler& house = start_level(0);
  ASSERT_TRUE(shown(paths::player));
  // On foot it is the player's own task that meets the marker, not the car's.
  meets(*object(paths::player).get_component<PlayerCollision>(), "Car_Door");
  EXPECT_TRUE(shown(paths::driving_camera));
  EXPECT_TRUE(shown(paths::driving_controls));
  EXPECT_FALSE(shown(paths::player));
  EXPECT_FALSE(shown(paths::player_controls));
  EXPECT_EQ(object(paths::driving_camera).get_component<engine::DrivingCamera>()->target().get(),
            house.Player_Car.get());
  EXPECT_FALSE(object(level_path("Car_Door")).active_self()) << "the marker counts once";
}

TEST_F(PlayerCollisionTest, ThreeCheckpointsGiveFiftyBonusEachWithTheirSound) {
  GamePlay_Handler& house = start_level(2);
  // The markers are numbered from 1; three of them at 50 each give the 150 expected below.
  for (int i = 1; i <= 3; ++i) {
    car_meets("CheckPoint_" + std::to_string(i));
    EXPECT_FALSE(object(level_path("CheckPoint_" + std::to_string(i))).active_self());
  }
  EXPECT_EQ(house.bonus, 150);
  EXPECT_EQ(house.checkpoint_sound->play_count(), 3);
  EXPECT_FALSE(shown(paths::complete_panel));
}

TEST_F(PlayerCollisionTest,
       HouseLevelThreeEndsEightSecondsAfterParkingWithTheCameraCirclingTheCar) {
  GamePlay_Handler& house = start_level(3);
  // The player gets in first, so the driving controls are shown and their disappearance after
  // parking means something.
  meets(*object(paths::player).get_component<PlayerCollision>(), "Car_Door");
  car_meets("Parking");
  engine::Object& camera = object(paths::driving_camera);
  EXPECT_FALSE(shown(paths::driving_controls));
  EXPECT_TRUE(shown(paths::driving_camera));
  EXPECT_TRUE(house.Player_Car->object().get_component<engine::Rigidbody>()->kinematic());
  EXPECT_TRUE(camera.get_component<engine::ShowcaseOrbit>()->enabled());
  EXPECT_FALSE(camera.get_component<engine::CameraFollow>()->enabled());
  EXPECT_TRUE(house.current_level->active_self()) << "the level stays on screen";
  EXPECT_FALSE(object(level_path("Parking")).active_self());
  // The two runs bracket the eight seconds: at 7.9 the panel is still hidden, at 8.1 it is up.
  run_for(7.9f);
  EXPECT_FALSE(shown(paths::complete_panel));
  run_for(0.2f);
  EXPECT_TRUE(shown(paths::complete_panel));
  EXPECT_FALSE(exists("/Cutscene_Final4")) << "no final cutscene in house level 3";
  EXPECT_EQ(prefs().get_int("cash"), 1000);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(PlayerCollisionTest, ParkingElsewherePlaysTheFinalCutsceneWhichCompletesTheLevel) {
  struct Case {
    int house_level;
    bool old_house_before;
    bool old_house_after;  // house level 1 pulls it down
  };
  // Level 3 is left out because it ends without a cutscene. The old house stands in levels 0 and 1
  // and is already gone in 2 and 4, so only level 1 changes it.
  const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("house level " + std::to_string(c.house_level));
    // Each pass loads the scene afresh, so the complete panel that the previous pass left open is
    // hidden again, and house and car are looked up anew instead of kept.
    GamePlay_Handler& house = start_level(c.house_level);
    EXPECT_EQ(shown(paths::old_house), c.old_house_before);
    engine::Object& car = house.Player_Car->object();
    car_meets("Parking");
    EXPECT_EQ(shown(paths::old_house), c.old_house_after);
    EXPECT_FALSE(car.active_self());
    EXPECT_FALSE(shown(paths::driving_camera));
    EXPECT_FALSE(shown(paths::driving_controls));
    EXPECT_FALSE(house.current_level->active_self());
    // Cutscenes count from 1 and levels from 0: level 0 plays Cutscene_Final1 and level 4 plays
    // Cutscene_Final5.
    const std::string final_cutscene = "/Cutscene_Final" + std::to_string(c.house_level + 1);
    ASSERT_TRUE(exists(final_cutscene));
    EXPECT_TRUE(shown(final_cutscene));
    EXPECT_FALSE(shown(paths::complete_panel));
    run_for(house_tests::kCutsceneSeconds);
    EXPECT_TRUE(shown(paths::complete_panel)) << "the final cutscene completes the level";
    EXPECT_EQ(errors(), 0u);
  }
}

}  // namespace
