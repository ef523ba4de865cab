// Levels 1, 4, 10 and 11 of "GamePlay" as the content lays them out: the
// crane breaking the old road, the stone lowered into the truck, the rock
// slide with its end cinematic, and the drill site. Each is played through
// its buttons and the autopilot, as a player would, and checked at the
// moments the tasks promise.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include "real_content_fixture.h"

#include "controls/animators/rotate_game_object.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle.h"
#include "road_levels/game_manager.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"
#include "tasks/stone/jcr_drill.h"

namespace {

using engine::Object;
using engine::Vec3;

using content_tests::kFrame;
constexpr double kSlack = 2.0 * kFrame;  // a moment is met within two frames

// The tests read a win or a loss from these panels: the level counts as won once the first is
// active in the hierarchy, and as lost once the second is.
const std::string kComplete = "/Canvas/Complete_Panel";
const std::string kFailed = "/Canvas/Failed_Panel";

// Shared helpers for the stone levels. Objects are addressed by their full scene path, and moments
// are world time in seconds, which the tests advance by stepping frames.
class StoneLevelsTest : public content_tests::RealContentTest {
 protected:
  // Finds inactive objects too, which the checks for hidden panels and shots rely on. A missing
  // path throws, so a renamed or destroyed object ends the test with its path in the message
  // instead of passing as hidden.
  Object& at(const std::string& path) {
    Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object at " + path);
    }
    return *found;
  }
  // Takes the parents into account: an object whose own flag is on still counts as not shown while
  // one of its ancestors is inactive.
  bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
  engine::Button& button(const std::string& path) {
    auto* found = at(path).get_component<engine::Button>();
    if (found == nullptr) {
      throw std::runtime_error(path + " has no Button");
    }
    return *found;
  }
  // Keeps the button pressed over whole frames, for controls that move something as long as they
  // are held. The release comes after the last step, so the movement spans the given number of
  // frames.
  void hold(const std::string& path, int frames) {
    button(path).press();
    step(frames);
    button(path).release();
  }
  // The levels hold a vehicle by making its body kinematic, since forces do not move such a body.
  // The tests read this flag to tell a held machine from one that is free to drive.
  bool kinematic(const std::string& path) {
    return at(path).get_component<engine::Rigidbody>()->kinematic();
  }
  int stored(std::string_view key) { return world().service<engine::Preferences>().get_int(key); }
  double now() { return world().time().time(); }

  // Stops on the frame nearest to the given time; the half frame keeps rounding in the summed time
  // from adding or dropping a step. A time already past runs no frame, so calls have to go forward
  // in time.
  void run_to(double time) {
    while (now() + 0.5 * kFrame < time) {
      step();
    }
  }

  /// Drives `vehicle` to `to` with an autopilot, as the walkthroughs do.
  void drive(const std::string& vehicle, Vec3 to, float tolerance = 1.5f, float seconds = 40.0f) {
    // Each drive gets its own pilot on a temporary object, destroyed again below so that it does
    // not go on steering when the test takes over the controls.
    Object& holder = world().create_object("Pilot");
    auto& pilot = holder.add_component<engine::Autopilot>();
    pilot.set_vehicle(engine::Ref<engine::Vehicle>(at(vehicle).get_component<engine::Vehicle>()));
    pilot.set_tolerance(tolerance);
    pilot.drive_to(to);
    // Any state other than driving ends the wait, a failure included; done() below then tells an
    // arrival from a failed drive. These are EXPECT checks, so the pilot is cleaned up in either
    // case.
    const testing::AssertionResult ended =
        run_until([&] { return pilot.state() != engine::AutopilotState::driving; }, seconds);
    EXPECT_TRUE(ended) << vehicle;
    EXPECT_TRUE(pilot.done()) << vehicle << ": " << pilot.failure() << "; " << route_report();
    holder.destroy();
    step();
  }

  /// One expected visibility at a moment of a cinematic.
  struct Seen {
    double at;  // seconds after the moment the cinematic was started
    std::string path;
    bool active;
  };
  // Rows must be sorted by time, because run_to cannot go back: a row out of order would be
  // checked at the later moment already reached. Rows with the same time are read on the same
  // frame.
  void expect_seen(double start, const std::vector<Seen>& table) {
    for (const Seen& row : table) {
      run_to(start + row.at);
      EXPECT_EQ(shown(row.path), row.active) << row.path << " at +" << row.at << " s";
    }
  }
};

// ---------------------------------------------------------------------------
// Level 1: the crane breaks the old road

const std::string kLevel2Crane = "/Levels/Level_2/Crane";
// Built from the constant above it. Constants in one source file are initialised from top to
// bottom, so the order of these definitions matters.
const std::string kCranePanel = kLevel2Crane + "/ControlPanel";
const std::string kHints = kCranePanel + "/Hints";
const std::string kBreakSlider = kCranePanel + "/Break_Slider";

class CraneLevelTest : public StoneLevelsTest {
 protected:
  void SetUp() override {
    StoneLevelsTest::SetUp();
    // Level numbers start at 0 while the names in the scene start at 1, so level 1 is found under
    // Level_2 with Objective_Panel_2. The other levels here follow the same pattern, such as level
    // 10 under Level_11.
    load_road_level(1);
    button("/Canvas/Objective_Panels/Objective_Panel_2/OK").click();
  }

  // Reads each hint's own flag rather than its visibility, so the result does not depend on
  // whether the panel around the hints is shown.
  std::vector<bool> hints() {
    return {at(kHints + "/F1").active_self(), at(kHints + "/F2").active_self(),
            at(kHints + "/F3").active_self()};
  }
  /// Swings the jib over the road, lowers it and lets the breaker down.
  void get_ready() {
    // The frame counts come from the crane's speeds: 100 frames swing the jib 40 degrees, so 200
    // frames take it from 10 to 90 degrees, past the 65 needed. The 39 frames of lowering equal
    // the 1 + 38 that the hint test uses to bring the jib to 345 degrees.
    hold(kCranePanel + "/SwingLeft", 200);
    hold(kCranePanel + "/JibLower", 39);
    hold(kCranePanel + "/HookDown", 60);
  }
  // The slider gains 2 for each broken slab, so 13 slabs bring it to 26.
  float broken() { return at(kBreakSlider).get_component<engine::Slider>()->value(); }
  std::string count_words() {
    return at(kCranePanel + "/Break_Count").get_component<engine::Text>()->text();
  }
};

TEST_F(CraneLevelTest, TheHintsFollowTheControlsAsThePlayerGetsTheBreakerReady) {
  ASSERT_TRUE(shown(kCranePanel)) << "the director shows the crane's controls";
  struct Move {
    std::string button;
    int frames;
    std::vector<bool> hints_after;  // F1, F2, F3
  };
  // The rows build on each other, because the crane stays where the previous row left it. The two
  // SwingLeft rows add up to 200 frames, and the hook is let down between the two jib rows, so the
  // jib hint has to come back after the hook's.
  const std::vector<Move> moves = {
      {"", 0, {true, false, false}},             // at the start: swing
      {"SwingLeft", 100, {true, false, false}},  // 10 + 40 degrees: not yet past 65
      {"SwingLeft", 100, {false, true, false}},  // past 65: the jib next
      {"JibLower", 1, {false, false, true}},     // the jib moves: the hook next
      {"HookDown", 60, {false, true, false}},    // the hook below -3: the jib again
      {"JibLower", 38, {true, false, false}},    // the jib at 345 degrees: done
  };
  for (const Move& move : moves) {
    if (!move.button.empty()) {
      hold(kCranePanel + "/" + move.button, move.frames);
    }
    // Compares all three flags at once, so a hint that stays on beside the next one fails as well
    // as one that never appears.
    EXPECT_EQ(hints(), move.hints_after) << "after " << move.button << " " << move.frames;
  }
}

TEST_F(CraneLevelTest, EachSlabBreaksOnceAndTheLevelIsWonThreeSecondsAfterTheThirteenth) {
  get_ready();
  EXPECT_EQ(broken(), 0.0f);
  EXPECT_EQ(count_words(), "Slabs broken: 0 of 13");
  // The pilot is set up by hand instead of through drive(), because the test has to watch the
  // slabs and cameras while the crane is moving and needs the same pilot again for the way back.
  Object& holder = world().create_object("Pilot");
  auto& pilot = holder.add_component<engine::Autopilot>();
  pilot.set_vehicle(
      engine::Ref<engine::Vehicle>(at(kLevel2Crane).get_component<engine::Vehicle>()));
  pilot.drive_to(Vec3(0.0f, 0.0f, 56.0f));

  bool close_camera_seen = false;
  ASSERT_TRUE(run_until(
      [&] {
        // Remembers whether the close camera was ever up while the driving camera was down. The
        // view changes during the drive, so a single look after the wait could miss it.
        close_camera_seen = close_camera_seen || (shown("/Levels/Level_2/Crane_Cam") &&
                                                  !shown("/Cameras/Driving_Camera"));
        return broken() >= 26.0f;
      },
      40.0f));
  // Taken on the frame where the wait sees the slider full; the three seconds to the complete
  // panel are measured from here.
  const double won = now();
  // The wait accepts 26 or more, so this also rules out a slab counted twice. Exact comparison is
  // sound because small whole numbers are exact in a float.
  EXPECT_EQ(broken(), 26.0f);
  // Gives the label one more frame, so it need not change on the same frame as the slider.
  step();
  EXPECT_EQ(count_words(), "Slabs broken: 13 of 13");
  EXPECT_EQ(stored(progress_keys::Road), 1) << "written when the last slab breaks";
  EXPECT_FALSE(shown(kComplete));
  EXPECT_TRUE(close_camera_seen) << "the close camera shows while the breaker works the road";
  EXPECT_FALSE(shown("/Levels/Level_2/Cracks/Crack_1")) << "a crack the breaker meets goes";
  EXPECT_FALSE(shown("/Levels/Level_2/Cracks/Crack_2"));

  run_to(won + 3.0 - kSlack);
  EXPECT_FALSE(shown(kComplete));
  run_to(won + 3.0 + kSlack);
  EXPECT_TRUE(shown(kComplete));

  // Every slab is broken and spent: driving back over them counts nothing.
  ASSERT_TRUE(run_until([&] { return pilot.state() != engine::AutopilotState::driving; }, 20.0f));
  // The first drive has ended by now, so the pilot can be sent back along the whole road, from z =
  // 56 to z = -12, over every slab it has broken.
  pilot.drive_to(Vec3(0.0f, 0.0f, -12.0f));
  ASSERT_TRUE(run_until([&] { return pilot.state() != engine::AutopilotState::driving; }, 40.0f));
  EXPECT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
  EXPECT_EQ(broken(), 26.0f);
  EXPECT_TRUE(shown("/Cameras/Driving_Camera")) << "back to the driving camera off the road";
  EXPECT_FALSE(shown("/Levels/Level_2/Crane_Cam"));
  // Tile names are padded to two digits, Tile_01 to Tile_13. The disabled collider checked below
  // goes with the unchanged count above: a spent slab offers the breaker nothing more to touch.
  for (int i = 1; i <= 13; ++i) {
    const std::string tile =
        "/Levels/Level_2/Old_Road/Tile_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    EXPECT_EQ(at(tile).get_component<engine::Renderer>()->material().name, "Broken_Road") << tile;
    EXPECT_FALSE(at(tile).get_component<engine::BoxCollider>()->enabled()) << tile;
  }
}

// ---------------------------------------------------------------------------
// Level 4: the stone lowered into the truck

TEST_F(StoneLevelsTest, TheStoneLandsInTheParkedTruckAndTheLevelIsWonThreeSecondsLater) {
  load_road_level(4);
  button("/Canvas/Objective_Panels/Objective_Panel_5/OK").click();
  const std::string body = "/Levels/Level_5/DumpTruck/Chassis/Hoist/DumpBody";
  // Parks with a tolerance of 0.8 instead of the default 1.5, since the stone comes down at the
  // crane's place and the truck body has to be under it.
  drive("/Levels/Level_5/DumpTruck", Vec3(1.9f, 0.0f, 10.6f), 0.8f);
  EXPECT_FALSE(shown(body + "/StoneInTruck"));

  // Pressed and released by hand rather than with hold(), because the number of frames until the
  // stone lands is not known beforehand.
  button("/Levels/Level_5/Crane/ControlPanel/HookDown").press();
  ASSERT_TRUE(run_until([&] { return shown(body + "/StoneInTruck"); }, 5.0f));
  button("/Levels/Level_5/Crane/ControlPanel/HookDown").release();
  const double landed = now();
  EXPECT_TRUE(shown(body + "/StoneInTruck/Landing_Dust"));

  // The dust is destroyed, not hidden, so the next check asks the scene directly and expects no
  // object; shown() would throw for a missing path.
  run_to(landed + 1.5 + kSlack);
  EXPECT_EQ(world().scenes().find(body + "/StoneInTruck/Landing_Dust"), nullptr)
      << "the dust removes itself 1.5 s after it shows";
  run_to(landed + 3.0 - kSlack);
  EXPECT_FALSE(shown(kComplete));
  run_to(landed + 3.0 + kSlack);
  EXPECT_TRUE(shown(kComplete));
  EXPECT_EQ(stored(progress_keys::Road), 0) << "this level writes no road stage";
}

// ---------------------------------------------------------------------------
// Level 10: the rock slide

const std::string kTruck10 = "/Levels/Level_11/DumpTruck";

TEST_F(StoneLevelsTest, TheRockSlideOpensWithTheRoadShotAndTheHelicopter) {
  load_road_level(10);
  const std::string root = "/Cinematics/Level_11_Start_Animation";
  // The opening starts with the level, so times count from world time 0. The rows sample each side
  // of a change, not the change itself: the black panel is up at 25.5 s and gone at 26.5 s, which
  // fixes the order but leaves the exact moment open within that second.
  expect_seen(0.0, {
                       {0.5, "/Canvas/Black_Panel", true},
                       {0.5, "/Cameras/Driving_Camera", false},
                       {1.5, root + "/Camera_Animation", true},
                       {1.5, "/Canvas/Captions/Caption_0", true},
                       {1.5, "/Canvas/Skip_Btn", true},
                       {10.5, root + "/Camera_Animation", false},
                       {10.5, "/Canvas/Black_Panel", true},
                       {11.5, root + "/Helicopter_Animation", true},
                       {11.5, "/Canvas/Captions/Caption_1", true},
                       {25.5, root, false},
                       {25.5, "/Canvas/Black_Panel", true},
                       {26.5, "/Canvas/Black_Panel", false},
                       {26.5, "/Cameras/Driving_Camera", true},
                       {26.5, "/Levels/Level_11/Stone_1", true},
                   });
  // The music must be running once the opening has handed over, which gives meaning to the later
  // check that the end cinematic stops it.
  EXPECT_TRUE(GameManager::_inst->Gp_Music[1]->is_playing());
}

class RockSlideLevelTest : public StoneLevelsTest {
 protected:
  void SetUp() override {
    StoneLevelsTest::SetUp();
    load_road_level(10);
    // The driving camera is off during the opening, so its return marks the hand-over; 30 s leaves
    // room for the roughly 26 s of shots. A failed ASSERT in SetUp keeps the test body from
    // running on a truck that is not yet free.
    ASSERT_TRUE(run_until([&] { return shown("/Cameras/Driving_Camera"); }, 30.0f))
        << "the opening cinematic hands the truck over";
  }

  /// Drives a little way, then rolls on with the gas until the truck stops dead.
  double roll_into(Vec3 short_of) {
    // The autopilot stops short of the trigger and the player's own gas covers the rest, so the
    // stop is met through the driving controls. The loop ends when the truck turns kinematic, and
    // that time is the zero point for the caller's checks. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    drive(kTruck10, short_of);
    auto* controls = at("/Canvas/Driving_Controls").get_component<engine::DrivingControls>();
    controls->gas_down();
    EXPECT_TRUE(run_until([&] { return kinematic(kTruck10); }, 10.0f));
    controls->gas_up();
    return now();
  }
};

TEST_F(RockSlideLevelTest, TheEndCinematicShowsItsShotsInOrderAndWinsTheLevel) {
  EXPECT_TRUE(shown("/Levels/Level_11/Stone_1"));
  EXPECT_FALSE(shown("/Levels/Level_11/Stone_2"));
  const double met = roll_into(Vec3(-668.0f, 0.0f, 2.0f));
  EXPECT_FALSE(shown("/Levels/Level_11/Stone_Site")) << "the marker goes once met";
  EXPECT_FALSE(GameManager::_inst->Gp_Music[1]->is_playing());  // the cinematic silences the music

  const std::string end = "/End_Cinematics/";
  // Times count from the moment the truck was stopped. The last rows lie half a second before the
  // win at 32 s: the panel must still be hidden and the end scene still up, so the checks that
  // follow catch both changing.
  expect_seen(met, {
                       {0.5, "/Canvas/Black_Panel", true},
                       {0.5, "/Levels/Level_11/Stone_1", false},
                       {0.5, "/Cameras/Driving_Camera", false},
                       {0.5, "/Canvas/Driving_Controls", false},
                       {1.5, "/Canvas/Black_Panel", false},
                       {1.5, end + "Level_11_End", true},
                       {1.5, end + "Level_11_end_Camera", true},
                       {1.5, "/Levels/Level_11/Stone_2", true},
                       {11.5, end + "Level_11_end_Camera", false},
                       {11.5, "/Canvas/Black_Panel", true},
                       {12.5, end + "Level_11_machine", true},
                       {12.5, "/Canvas/Captions/Caption_2", true},
                       {18.5, "/Canvas/Captions/Caption_2", false},
                       {18.5, "/Canvas/Black_Panel", true},
                       {19.5, end + "Level_11_machine", false},
                       {19.5, end + "Machines__End", true},
                       {31.5, kComplete, false},
                       {31.5, end + "Level_11_End", true},
                   });
  // Read at 31.5 s, while the last shot is still running. The distance covers all three axes, so a
  // truck that sinks or slides by more than 0.01 fails too.
  const Vec3 parked = at(kTruck10).position();
  EXPECT_LT(glm::length(parked - Vec3(-668.4881f, 2.142418f, 18.04909f)), 0.01f)
      << "the truck waits at the side while the machines work";

  // From here the test separates what the cinematic takes away from what it leaves behind: the end
  // scene goes and the driving view and controls return, while Stone_2 and the machines remain
  // active.
  run_to(met + 32.0 + kSlack);
  EXPECT_TRUE(shown(kComplete));
  EXPECT_FALSE(shown(end + "Level_11_End"));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_TRUE(shown("/Canvas/Driving_Controls"));
  EXPECT_TRUE(shown("/Levels/Level_11/Stone_2")) << "the cleared stones stay";
  EXPECT_TRUE(shown(end + "Machines__End")) << "and so do the machines";
}

TEST_F(RockSlideLevelTest, DrivingIntoTheRiverLosesTheLevelTwoAndAHalfSecondsLater) {
  const double crashed = roll_into(Vec3(-661.0f, 0.0f, -33.0f));
  // Checked before any more time passes, so the sound has to be playing when the truck stops, not
  // when the panel appears.
  EXPECT_TRUE(GameManager::_inst->levelWise[30]->is_playing()) << "the crash sound";
  run_to(crashed + 2.5 - kSlack);
  EXPECT_FALSE(shown(kFailed));
  run_to(crashed + 2.5 + kSlack);
  EXPECT_TRUE(shown(kFailed));
  EXPECT_FALSE(shown(kComplete));
}

// ---------------------------------------------------------------------------
// Level 11: the drill site

const std::string kRig = "/Levels/Level_12/Drill_Rig";
// The hint is a child of the drill button, so it can be visible only while the button is. Closing
// the hint leaves the button up, but hiding the button hides both.
const std::string kHint = "/Canvas/Drill_Btn/Drill_Down_Msg";

class DrillLevelTest : public StoneLevelsTest {
 protected:
  void SetUp() override {
    StoneLevelsTest::SetUp();
    // Does not wait for the opening, unlike the rock slide's set-up, so each test starts at world
    // time 0 and decides whether to watch the cinematic or skip it.
    load_road_level(11);
  }

  // Pads the number to two digits as the scene does: rock 3 is Rock_03 and rock 12 is Rock_12.
  static std::string rock(int k) {
    return "/Levels/Level_12/Drill_Site/Targets/Rock_" + std::string(k < 10 ? "0" : "") +
           std::to_string(k);
  }
  JCR_Drill__& drill() {
    return *at(kRig + "/Drill_Parts/Drill_Bit_2").get_component<JCR_Drill__>();
  }
  /// Drives the rig on until its bit meets rock `k`: the moment of the
  /// contact. The autopilot drives on through the drilling.
  double drive_into(int k) {
    // The pilot of the previous rock is still alive, since this method returns while it is
    // driving. It is removed first so that two pilots never steer the rig at once.
    if (pilot_ != nullptr) {
      pilot_->object().destroy();
      step();
    }
    Object& holder = world().create_object("Pilot");
    pilot_ = &holder.add_component<engine::Autopilot>();
    pilot_->set_vehicle(engine::Ref<engine::Vehicle>(at(kRig).get_component<engine::Vehicle>()));
    // Targets lie 6 apart, one for each rock: z = 4.5 for rock 1, 10.5 for rock 2 and 70.5 for
    // rock 12.
    pilot_->drive_to(Vec3(0.0f, 0.0f, 6.0f * static_cast<float>(k) - 1.5f));
    // The drill camera coming on marks the contact. The previous drilling must be over before the
    // call: with that camera still up, the wait would end at once and return a moment that belongs
    // to the old rock.
    EXPECT_TRUE(run_until([&] { return shown(kRig + "/Drill_Camera"); }, 20.0f)) << rock(k);
    return now();
  }

  // Belongs to its object in the world, not to the fixture. It is null until the first drive_into,
  // and each test starts with a fresh fixture.
  engine::Autopilot* pilot_ = nullptr;
};

TEST_F(DrillLevelTest, TheOpeningShotsRunInOrderAndEndWithTheDrillButtonAndItsHint) {
  const std::string shots = "/Cinematics/Level_12_Shot_";
  const std::string site = "/Levels/Level_12/Drill_Site";
  const std::string captions = "/Canvas/Captions/Caption_";
  // Shot 0 stays active beside the other shots until 63.0 s, so it overlaps them instead of taking
  // a turn. The last row finds the drill button still hidden, which leaves half a second for it to
  // appear.
  expect_seen(0.0, {
                       {0.5, "/Canvas/Black_Panel", true}, {0.5, "/Cameras/Driving_Camera", false},
                       {0.5, "/Canvas/Drill_Btn", false},  {1.5, "/Canvas/Black_Panel", false},
                       {1.5, "/Canvas/Skip_Btn", true},    {1.5, shots + "0", true},
                       {1.5, shots + "1", true},           {1.5, site, false},
                       {6.5, captions + "3", true},        {13.5, captions + "3", false},
                       {23.5, shots + "1", false},         {23.5, "/Canvas/Black_Panel", true},
                       {24.5, shots + "2", true},          {24.5, captions + "4", true},
                       {29.5, captions + "4", false},      {47.0, shots + "2", false},
                       {48.0, shots + "4", true},          {48.0, site, true},
                       {48.0, captions + "5", true},       {63.0, captions + "5", false},
                       {63.0, shots + "0", false},         {63.0, "/Canvas/Skip_Btn", false},
                       {63.0, "/Canvas/Drill_Btn", false},
                   });
  ASSERT_TRUE(run_until([&] { return shown("/Canvas/Drill_Btn"); }, 1.0f));
  // Checks the length of the whole opening, as the world clock has run since the level was loaded.
  // The one-second wait above only has to find the frame.
  EXPECT_NEAR(now(), 63.5, kSlack);
  EXPECT_TRUE(shown(kHint)) << "the hint shows with the drill button";
  EXPECT_TRUE(shown(site));
  EXPECT_TRUE(shown(shots + "4"));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  EXPECT_TRUE(kinematic(kRig)) << "the rig waits for the drill";

  button(kHint + "/Got_It").click();
  EXPECT_FALSE(shown(kHint));
  EXPECT_TRUE(shown("/Canvas/Drill_Btn"));
  // Pressing the button is what frees the rig and starts the three bits turning; all of it is
  // checked without another step, so it must take effect within the click.
  button("/Canvas/Drill_Btn").click();
  EXPECT_FALSE(shown("/Canvas/Drill_Btn"));
  EXPECT_FALSE(kinematic(kRig));
  for (const char* bit : {"Drill_Bit_1", "Drill_Bit_2", "Drill_Bit_3"}) {
    EXPECT_TRUE(at(kRig + "/Drill_Parts/" + bit).get_component<RotateGameObject>()->enabled())
        << bit << " spins";
  }
}

TEST_F(DrillLevelTest, SkippingTheCinematicLeavesTheSameStart) {
  ASSERT_TRUE(run_until([&] { return shown("/Canvas/Skip_Btn"); }, 2.0f));
  // Lands about 11 s into the opening, well before its end at 63.5 s, so the drill site and hint
  // checked below have to come from the skip. No frame is run after the click: everything must be
  // in place at once.
  run_for(10.0f);
  button("/Canvas/Skip_Btn").click();
  EXPECT_TRUE(shown("/Canvas/Drill_Btn"));
  EXPECT_TRUE(shown(kHint));
  EXPECT_TRUE(shown("/Levels/Level_12/Drill_Site"));
  EXPECT_TRUE(kinematic(kRig));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
}

TEST_F(DrillLevelTest, TwelveRocksAreDrilledOneByOneAndTheTwelfthEndsTheLevelThroughTheHelicopter) {
  // The opening is watched to its end at 63.5 s, which the limit of 64 s just covers.
  ASSERT_TRUE(run_until([&] { return shown("/Canvas/Drill_Btn"); }, 64.0f));
  button("/Canvas/Drill_Btn").click();
  // Rock 12 is left out because it ends the level: instead of releasing the rig to drive on, it
  // leads into the end shot.
  for (int k = 1; k <= 11; ++k) {
    const double contact = drive_into(k);
    if (k == 1) {
      // The first rock's moments, as the player sees them.
      EXPECT_FALSE(shown("/Cameras/Driving_Camera"));
      EXPECT_TRUE(shown(kRig + "/Spark"));
      // One drilling runs on a fixed clock from the contact: the rock's collider goes at 0.4 s,
      // the rock and the sparks are gone by 1.4 s, and the rig is released by 3.9 s.
      run_to(contact + 0.4 - kSlack);
      EXPECT_TRUE(at(rock(1)).get_component<engine::MeshCollider>()->enabled());
      run_to(contact + 0.4 + kSlack);
      EXPECT_FALSE(at(rock(1)).get_component<engine::MeshCollider>()->enabled());
      EXPECT_TRUE(kinematic(kRig)) << "the rig holds still while it drills";
      run_to(contact + 1.4 + kSlack);
      EXPECT_FALSE(shown(rock(1)));
      EXPECT_FALSE(shown(kRig + "/Spark"));
    }
    // Waiting for the release also prepares the next drive_into, which needs the drill camera to
    // be off again.
    run_to(contact + 3.9 + kSlack);
    // The counter gains 2 for each rock: 2 after the first, 6 after the third and 22 after the
    // eleventh. Checking it after every rock shows which one was missed or counted twice.
    EXPECT_EQ(drill().Complete_Road, 2 * k) << "each rock counts once";
    EXPECT_FALSE(kinematic(kRig)) << "released after rock " << k;
    EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
  }

  const double last = drive_into(12);
  const std::string shot = "/End_Cinematics/Level__12_End_Animation_0";
  // The twelfth rock is not yet counted while it is being drilled, so the counter still reads 22
  // just before the 3.9 s are up; it reads 24 once the end shot has run.
  run_to(last + 3.9 - kSlack);
  EXPECT_EQ(drill().Complete_Road, 22);
  EXPECT_FALSE(shown("/Canvas/Black_Panel"));
  // These times count from the end of the drilling, not from the contact, so the row at 15.9 lies
  // 19.8 s after the bit met the rock.
  expect_seen(last + 3.9, {
                              {0.1, "/Canvas/Black_Panel", true},
                              {0.1, "/Canvas/Driving_Controls", false},
                              {1.1, "/Canvas/Black_Panel", false},
                              {1.1, shot, true},
                              {15.9, shot, true},
                              {15.9, kComplete, false},
                          });
  EXPECT_EQ(drill().Complete_Road, 24);
  // The win comes 16 s after the drilling ends, just past the last rows above, which still found
  // the shot up and the panel hidden. The shot must go and the driving camera return with the
  // panel.
  run_to(last + 3.9 + 16.0 + kSlack);
  EXPECT_TRUE(shown(kComplete));
  EXPECT_FALSE(shown(shot));
  EXPECT_TRUE(shown("/Cameras/Driving_Camera"));
}

}  // namespace
