// The digging and loading levels as the content lays them out: levels 0
// (backhoe into a parked truck), 3 (the truck parks in a bay, then the
// excavator loads it), 12 and 17 (the excavator loads a truck and the
// loading cinematic ends the level). Played through the machines' own
// buttons in the real "GamePlay" scene.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/world/world.h"
#include "platform/media/animator.h"
#include "platform/media/skybox_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/vehicle.h"
#include "road_levels/game_manager.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

// Fixture for playing a level in simulated time. Its helpers look objects up by path, hold a
// machine's on-screen buttons while frames step, and give the game time of an event, so a test can
// probe the moments just before and after a deadline. A path with no object, or no button on it,
// throws instead of handing back null.
class LevelsLoadingTest : public content_tests::RealContentTest {
 protected:
  Object& find(std::string_view path) {
    Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object at " + std::string(path));
    }
    return *found;
  }
  // A hidden parent makes this false even when the object itself is active. A missing object
  // throws, so a false result means hidden, not mistyped.
  bool shown(std::string_view path) { return find(path).active_in_hierarchy(); }
  engine::Button& button(std::string_view path) {
    auto* b = find(path).get_component<engine::Button>();
    if (b == nullptr) {
      throw std::runtime_error(std::string(path) + " has no button");
    }
    return *b;
  }
  double now() { return world().time().time(); }

  /// Holds the button until `done` holds, then lets go.
  testing::AssertionResult hold_until(std::string_view path, const std::function<bool()>& done,
                                      float seconds) {
    button(path).press();
    // The result is kept until after the release, so the button is let go on a timeout as well and
    // does not stay held into the test's next step.
    testing::AssertionResult met = run_until(done, seconds);
    button(path).release();
    return met;
  }
  void hold_for(std::string_view path, float seconds) {
    button(path).press();
    run_for(seconds);
    button(path).release();
  }
  void run_to(double t) {
    // Stops on the first frame at or after `t`, so it can overshoot by part of a frame. The small
    // tolerance keeps rounding in the summed time from costing an extra frame. A time already past
    // returns at once.
    while (now() < t - 1e-6) {
      step();
    }
  }

  /// Drives the vehicle at `machine` to the object at `target` with its autopilot.
  void drive(std::string_view machine, std::string_view target) {
    auto* vehicle = find(machine).get_component<engine::Vehicle>();
    // A failed ASSERT leaves this helper only, and needs it to return void. The calling test
    // carries on with its next line.
    ASSERT_NE(vehicle, nullptr);
    Object& holder = world().create_object("Pilot");
    auto& pilot = holder.add_component<engine::Autopilot>();
    pilot.set_vehicle(engine::Ref<engine::Vehicle>(vehicle));
    pilot.set_tolerance(0.5f);
    pilot.drive_to(find(target).position());
    // The wait ends on any state but driving, be it arrival or failure, so the check of done()
    // below tells them apart and reports the reason.
    run_until([&] { return pilot.state() != engine::AutopilotState::driving; }, 30.0f);
    ASSERT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
    holder.destroy();
    step();
  }

  /// Scoops sand with the excavator under `level_path`, lifts it and swings it
  /// over the truck at `truck`, all by the excavator's buttons. Returns the
  /// time the load reached the truck.
  double load_truck_with_excavator(const std::string& level_path, const std::string& truck) {
    const std::string excavator = level_path + "/Excavator";
    const std::string panel = excavator + "/ControlPanel/";
    const std::string in_truck = truck + "/Chassis/Hoist/DumpBody/Truck_Sand";
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // timeout the remaining steps still run.
    EXPECT_TRUE(hold_until(
        panel + "BucketCurl", [&] { return shown(excavator + "/Upper/Boom/Arm/Bucket/Sand_Load"); },
        8.0f))
        << "the bucket reaches the sand";
    // A fixed hold, with no condition to end it. The check after it shows that this movement alone
    // puts no sand in the truck; the swing has to do that.
    hold_for(panel + "BucketDump", 8.0f);
    EXPECT_FALSE(shown(in_truck));
    button(panel + "SwingLeft").press();
    EXPECT_TRUE(run_until([&] { return shown(in_truck); }, 6.0f)) << "the bucket reaches the truck";
    // Taken on the frame that first shows the sand in the truck. Callers count their deadlines
    // from it.
    const double loaded_at = now();
    button(panel + "SwingLeft").release();
    return loaded_at;
  }

  bool completed() { return shown("/Canvas/Complete_Panel"); }
};

// ---------------------------------------------------------------------------
// Level 0: the backhoe

constexpr const char* kBackhoe = "/Levels/Level_1/Backhoe";
// Scene groups count from one while load_road_level counts from zero: level 0 lies under Level_1,
// level 3 under Level_4 and level 17 under Level_18.
const std::string kBackhoePanel = std::string(kBackhoe) + "/ControlPanel/";
const std::string kBackhoeBucket = std::string(kBackhoe) + "/Chassis/Swing/Boom/Stick/Bucket";

TEST_F(LevelsLoadingTest, Level0TheTruckTakesALoadOnlyAfterTheBucketHasDugOne) {
  GameManager& director = load_road_level(0);
  step();
  // Level 0 confirms its objective with this call; level 3 below uses Objective_OK_ForAll.
  director.Objective_P1_ok();
  auto& animator = *find(kBackhoeBucket).get_component<engine::Animator>();
  const std::string in_truck = "/Levels/Level_1/DumpTruck/Chassis/Hoist/DumpBody/Truck_Sand";

  // An empty bucket raised and swung over the truck does nothing.
  hold_for(kBackhoePanel + "BoomUp", 3.0f);
  hold_for(kBackhoePanel + "SwingLeft", 4.0f);
  EXPECT_FALSE(shown("/Levels/Level_1/Truck_Drop"));
  EXPECT_FALSE(shown(in_truck));
  run_for(5.0f);
  EXPECT_FALSE(completed());

  // Digging: round to the sand pile and down into it.
  hold_for(kBackhoePanel + "SwingRight", 7.0f);
  EXPECT_TRUE(hold_until(
      kBackhoePanel + "BoomDown", [&] { return shown(kBackhoeBucket + "/Sand_Load"); }, 4.0f));
  // This zone was still hidden after the empty pass above, so it is the digging that opens it.
  EXPECT_TRUE(shown("/Levels/Level_1/Truck_Drop")) << "the truck's load zone opens";
  // The flag goes up with the dig and must be down again once the load has landed, as checked
  // below.
  EXPECT_TRUE(animator.get_bool("Rotate_Bucket"));
  EXPECT_EQ(find("/Levels/Level_1/Dust_Sound").get_component<engine::AudioSource>()->play_count(),
            1);

  // Up, over the truck: the load lands, and the level is won 4 s later.
  hold_for(kBackhoePanel + "BoomUp", 4.0f);
  button(kBackhoePanel + "SwingLeft").press();
  // ASSERT, because all that follows is timed from the load and would mean nothing without it.
  ASSERT_TRUE(run_until([&] { return shown(in_truck); }, 8.0f));
  const double loaded_at = now();
  button(kBackhoePanel + "SwingLeft").release();
  EXPECT_FALSE(animator.get_bool("Rotate_Bucket"));

  // The two probes pin the win to between 3.9 and 4.05 s after the load. With a load at 30 s, the
  // panel is hidden at 33.9 s and shown by 34.05 s.
  run_to(loaded_at + 3.9);
  EXPECT_FALSE(completed());
  run_to(loaded_at + 4.05);
  EXPECT_TRUE(completed());
  auto& prefs = world().service<engine::Preferences>();
  EXPECT_EQ(prefs.get_int(progress_keys::LevelsUnlocked), 1);
  EXPECT_EQ(prefs.get_int(progress_keys::cash), 1000);
  EXPECT_EQ(errors(), 0u);
}

// ---------------------------------------------------------------------------
// The booms go the way their buttons say

struct BoomCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int level;
  const char* bucket;
  // The button's direct parent must be the control panel, since the test switches that parent on.
  const char* raise;
  const char* lower;
};

class BoomDirectionTest : public LevelsLoadingTest, public testing::WithParamInterface<BoomCase> {};

TEST_P(BoomDirectionTest, RaiseLiftsTheBucketAndLowerBringsItDown) {
  const BoomCase& c = GetParam();
  GameManager& director = load_road_level(c.level);
  if (c.level == 0) {
    director.Objective_P1_ok();
  } else if (c.level <= 9) {
    director.Objective_OK_ForAll();
  }
  find(std::string(c.raise)).parent()->set_active(true);  // level 4 hides it until parking
  run_for(1.0f);
  // Read after a second of running, so movement in that second is not taken for the boom's. World
  // height is compared, whichever way the joints turn.
  const float start = find(c.bucket).position().y;
  hold_for(c.raise, 0.5f);
  const float raised = find(c.bucket).position().y;
  EXPECT_GT(raised, start + 0.05f);
  hold_for(c.lower, 1.0f);
  // Measured from the raised height, not the start: a bucket raised from 1.0 to 1.4 must end below
  // 1.35.
  EXPECT_LT(find(c.bucket).position().y, raised - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, BoomDirectionTest,
    testing::Values(BoomCase{"Backhoe", 0,
                             "/Levels/Level_1/Backhoe/Chassis/Swing/Boom/Stick/Bucket",
                             "/Levels/Level_1/Backhoe/ControlPanel/BoomUp",
                             "/Levels/Level_1/Backhoe/ControlPanel/BoomDown"},
                    BoomCase{"Excavator", 3, "/Levels/Level_4/Excavator/Upper/Boom/Arm/Bucket",
                             "/Levels/Level_4/Excavator/ControlPanel/BoomRaise",
                             "/Levels/Level_4/Excavator/ControlPanel/BoomLower"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Level 3: parking in the bay, then the excavator

constexpr const char* kTruck = "/Levels/Level_4/DumpTruck";
constexpr const char* kBay = "/Levels/Level_4/Loading_Bay";

// Starts level 3 with the objective confirmed and the truck kinematic, so physics cannot move it
// out of a pose. A test of the game's own freezing must release the truck first.
class ParkingBayTest : public LevelsLoadingTest {
 protected:
  void SetUp() override {
    LevelsLoadingTest::SetUp();
    load_road_level(3).Objective_OK_ForAll();
    step();
    find(kTruck).get_component<engine::Rigidbody>()->set_kinematic(true);  // held in each pose
    slider_ = find("/Levels/Level_4/Parking_Slider").get_component<engine::Slider>();
  }
  /// Puts the truck in the bay, `yaw` degrees off the bay's heading.
  void park_at(float yaw, Vec3 offset = Vec3(0.0f)) {
    // Position and heading are both taken from the bay, so a yaw of 0 lines up however the bay is
    // turned. The offset is along the world's axes, not the bay's.
    Object& truck = find(kTruck);
    truck.set_position(find(kBay).position() + offset);
    truck.set_euler_angles(find(kBay).euler_angles() + Vec3(0.0f, yaw, 0.0f));
  }
  // Belongs to the loaded scene, so it is good only while this level stays loaded.
  engine::Slider* slider_ = nullptr;
};

// Yaws of 3.5 and 5 degrees lie either side of the limit, in both directions. The negative ones
// matter because an angle counted from 0 to 360 would read -3.5 as 356.5.
TEST_F(ParkingBayTest, TheSliderFillsOnlyWhileTheTruckStandsWithinFourDegreesOfTheBay) {
  struct Case {
    float yaw;
    bool fills;
  };
  for (const Case c : {Case{0.0f, true}, Case{3.5f, true}, Case{-3.5f, true}, Case{5.0f, false},
                       Case{-5.0f, false}, Case{90.0f, false}}) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    park_at(c.yaw);
    step(10, engine::Time::kPhysicsStep);
    EXPECT_EQ(slider_->object().active_self(), c.fills);
    if (c.fills) {
      EXPECT_GT(slider_->value(), 0.0f);
      // Ten physics steps must start the slider without filling it, as a full one would freeze the
      // truck and hand over the controls in the middle of the loop.
      EXPECT_LT(slider_->value(), slider_->max_value());
    } else {
      EXPECT_EQ(slider_->value(), 0.0f);
    }
    // Driving out of the bay empties the slider and hides it.
    park_at(0.0f, Vec3(0.0f, 0.0f, 12.0f));
    step(2, engine::Time::kPhysicsStep);
    EXPECT_EQ(slider_->value(), 0.0f);
    EXPECT_FALSE(slider_->object().active_self());
  }
  EXPECT_FALSE(shown("/Levels/Level_4/Excavator/ControlPanel"));
}

TEST_F(ParkingBayTest, AFullSliderHandsTheControlsAndTheHintToTheExcavator) {
  park_at(1.0f);
  // Released after being placed, so the kinematic check below can pass only if the game freezes
  // the truck itself.
  find(kTruck).get_component<engine::Rigidbody>()->set_kinematic(false);
  ASSERT_TRUE(run_until([&] { return slider_->value() == slider_->max_value(); }, 5.0f));
  const double parked_at = now();
  EXPECT_TRUE(find(kTruck).get_component<engine::Rigidbody>()->kinematic()) << "frozen in place";
  // Brackets the handover, which comes about 1 s after the slider is full.
  run_to(parked_at + 0.9);
  EXPECT_FALSE(shown("/Levels/Level_4/Excavator/ControlPanel"));
  run_to(parked_at + 1.1);
  EXPECT_TRUE(shown("/Levels/Level_4/Excavator/ControlPanel"));
  EXPECT_TRUE(shown("/Levels/Level_4/Excavator/ControlPanel/Exacavator_Down_Msg"));
  EXPECT_FALSE(shown("/Canvas/Driving_Controls")) << "no more driving the truck";
  EXPECT_TRUE(shown("/Levels/Level_4/Loading_Bay/Bay_Lines"));
  EXPECT_FALSE(shown("/Levels/Level_4/Loading_Bay/Bay_Arrow"));
  EXPECT_TRUE(shown("/Levels/Level_4/Drop_Frame"));

  button("/Levels/Level_4/Excavator/ControlPanel/Exacavator_Down_Msg/Got_It").click();
  EXPECT_FALSE(shown("/Levels/Level_4/Excavator/ControlPanel/Exacavator_Down_Msg"));
  // Closing the hint must leave the panel up, because the loading below presses its buttons.
  EXPECT_TRUE(shown("/Levels/Level_4/Excavator/ControlPanel"));

  const double loaded_at = load_truck_with_excavator("/Levels/Level_4", kTruck);
  run_to(loaded_at + 3.9);
  EXPECT_FALSE(completed());
  run_to(loaded_at + 4.05);
  EXPECT_TRUE(completed());
  EXPECT_EQ(errors(), 0u);
}

// ---------------------------------------------------------------------------
// Levels 12 and 17: the loading cinematic

struct CinematicCase {
  const char* name;
  int level;
  const char* level_path;
  // Given in full, because level 17 keeps its truck in a subgroup while the excavator sits
  // directly under `level_path`.
  const char* truck;
  // Where the autopilot takes the excavator. From there the bucket must reach both the sand and
  // the truck without driving again.
  const char* dig_spot;
};

class LoadingCinematicTest : public LevelsLoadingTest,
                             public testing::WithParamInterface<CinematicCase> {};

TEST_P(LoadingCinematicTest, TheLoadedTruckLeavesInTheEndCinematicBeforeTheLevelIsWon) {
  const CinematicCase& c = GetParam();
  GameManager& director = load_road_level(c.level);
  if (c.level == 17) {
    run_for(18.6f);  // the opening cinematic, to its end
    // The closed part gives way to three others. Two of them hold this level's truck and dig spot,
    // so the steps below depend on the change.
    EXPECT_FALSE(shown("/Levels/Level_18/Lvl_18_1")) << "the closed site opens";
    for (const char* opened : {"Lvl_18_0", "Lvl_18_2", "Lvl_18_3"}) {
      EXPECT_TRUE(shown(std::string("/Levels/Level_18/") + opened)) << opened;
    }
  }
  ASSERT_TRUE(shown("/Cameras/Driving_Camera"));
  drive(std::string(c.level_path) + "/Excavator", c.dig_spot);
  const double t = load_truck_with_excavator(c.level_path, c.truck);

  // Both levels end with the same shot, caption and voice, so one timeline serves both cases.
  const std::string end = "/End_Cinematics/Level_13_end_Animation";
  const std::string truck_in_shot = end + "/Loaded_Truck";
  auto& music = *director.Gp_Music[1];
  auto& voice = *director.levelWise[13];
  run_to(t + 3.9);
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(music.is_playing());

  run_to(t + 4.5);
  EXPECT_FALSE(shown("/Cameras/Driving_Camera"));
  EXPECT_FALSE(shown("/Canvas/Driving_Controls"));
  EXPECT_TRUE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(music.is_paused());
  // The view goes black first and the shot appears later, so the change of scene is hidden.
  EXPECT_FALSE(shown(end));

  run_to(t + 5.5);
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(shown(end));
  EXPECT_TRUE(shown("/Canvas/Captions/Caption_6"));
  EXPECT_TRUE(voice.is_playing());
  // Noted early in the shot to measure the drive by: from a z of 10 the truck must be past 60 by
  // 22.9 s.
  const Vec3 leaving = find(truck_in_shot).position();

  run_to(t + 22.9);
  EXPECT_TRUE(shown(end));
  EXPECT_GT(find(truck_in_shot).position().z, leaving.z + 50.0f) << "the loaded truck drives off";
  EXPECT_FALSE(completed());

  // A second black screen covers the return to driving. The win must wait for it to lift, which
  // the last probe finds done by 24.05 s.
  run_to(t + 23.5);
  EXPECT_FALSE(shown(end));
  EXPECT_FALSE(shown("/Canvas/Captions/Caption_6"));
  EXPECT_TRUE(shown("/Canvas/Black_Panel"));
  EXPECT_FALSE(completed());

  run_to(t + 24.05);
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_TRUE(shown("/Canvas/Driving_Controls"));
  EXPECT_TRUE(completed());
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadingCinematicTest,
                         testing::Values(CinematicCase{"Level12", 12, "/Levels/Level_13",
                                                       "/Levels/Level_13/DumpTruck",
                                                       "/Levels/Level_13/Dig_Spot"},
                                         CinematicCase{"Level17", 17, "/Levels/Level_18",
                                                       "/Levels/Level_18/Lvl_18_0/DumpTruck",
                                                       "/Levels/Level_18/Lvl_18_3/Dig_Spot"}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Skies

TEST_F(LevelsLoadingTest, TheCityLevelsHaveTheCitySkyAndTheOffRoadLevelsTheirOwn) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Loads the scene anew on each pass, so the director is fetched again instead of being kept
    // from the level before.
    GameManager& director = load_road_level(level);
    const std::string sky = world().service<engine::SkyboxSettings>().material().name;
    if (level <= 9) {
      EXPECT_EQ(sky, "Sky_City");
    } else {
      EXPECT_NE(sky, "Sky_City");
      EXPECT_FALSE(sky.empty());
      // Either of the director's two skies will do; the test does not fix which level gets which.
      const bool listed = sky == director.Skyboxes[0].name || sky == director.Skyboxes[1].name;
      EXPECT_TRUE(listed) << sky;
    }
  }
}

}  // namespace
