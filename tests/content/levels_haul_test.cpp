// The haulage levels as the content lays them out, played in the real
// "GamePlay" scene: level 2 (the dump truck crosses the city and spreads
// gravel), level 5 (it scrapes the mud off the road) and level 19 (the
// finished road to the ribbon). The task fixtures show the components on
// their own; these show what only the real layout decides: that the road
// bed, the pavements, the traffic, the mud, the river and the barriers sit
// where the machines meet them, when the stage keys and the panels come, and
// what the cinematics of level 19 show.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "controls/animators/way_point_script_3.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls.h"
#include "road_levels/game_manager.h"
#include "state/progress_keys.h"
#include "support/game/game_fixture.h"
#include "tasks/excavation/car_collision.h"

namespace {

using engine::Object;
using engine::Vec3;
namespace keys = progress_keys;

using content_tests::kFrame;
// A sequence started inside a physics step ends on a frame boundary.
constexpr double kTimeSlack = 2.0 * kFrame;

// Level 2 ("Level_3").
const std::string kCity = "/Levels/Level_3";
// Paths are put together from the constants of their parents, so the place of a level or a truck
// is written down once.
const std::string kCityTruck = kCity + "/DumpTruck";
const std::string kDumperControl = kCityTruck + "/ControlPanel/Dumper_Control";
const std::string kTipRaise = kDumperControl + "/Tip_Raise";
const std::string kSpreadProgress = kDumperControl + "/Spread_Progress";
const std::string kSpill = kCityTruck + "/Chassis/Hoist/DumpBody/Gravel_Spill";
const std::string kBuildBox = kCity + "/Build_Box";
const std::string kRoadBed = kCity + "/Road_Bed";
const std::string kCrossingCar = kCity + "/Cross_Traffic/Car_A";

// Level 5 ("Level_6").
const std::string kMudLevel = "/Levels/Level_6";
const std::string kMudTruck = kMudLevel + "/DumpTruck";
const std::string kBlade = kMudTruck + "/Mud_Blade";
const std::string kMudPile = kMudTruck + "/Chassis/Hoist/DumpBody/Mud_Pile";
const std::string kMudRoad = kMudLevel + "/Mud_Road";
const std::string kCloseCamera = kMudLevel + "/Close_Camera";

// Level 19 ("Level_20").
const std::string kLastLevel = "/Levels/Level_20";
const std::string kLastTruck = kLastLevel + "/DumpTruck";
const std::string kNewRoad = kLastLevel + "/Level_20_Road";
const std::string kRibbon = kNewRoad + "/Finish_Ribbon";
const std::string kLevel20Crane = "/Cinematics/Level_20_Crane";
const std::string kEnding = "/End_Cinematics/Level_20_Ending_Animation";

const std::string kDrivingCamera = "/Cameras/Driving_Camera";
const std::string kDrivingControls = "/Canvas/Driving_Controls";

// Holds for the road bed of level 2 and for the mud road of level 5. The mud bar is full at 26,
// which comes to 2 for each of the 13 patches.
constexpr int kTiles = 13;

// Numbers start at 1 and are padded to two digits: 7 gives "/Tile_07" and 13 gives "/Tile_13".
std::string tile_path(const std::string& row, int number) {
  return row + "/Tile_" + (number < 10 ? "0" : "") + std::to_string(number);
}

/// Remembers the tag and the time of every contact its object begins.
class ContactLog : public engine::Component {
 public:
  struct Entry {
    std::string tag;
    double at;
  };

  // Triggers and solid contacts go into the same list, because a test asks only for the tag and
  // not for the sort of collider behind it. Contacts from before the component was added are not
  // in it.
  void on_trigger_begin(engine::Collider& other) override {
    entries_.push_back({other.object().tag(), world().time().time()});
  }
  void on_collision_begin(const engine::Collision& hit) override {
    entries_.push_back({hit.tag, world().time().time()});
  }

  // Entries are appended as the contacts happen, so the first match is also the earliest one.
  std::optional<double> first(std::string_view tag) const {
    for (const Entry& entry : entries_) {
      if (entry.tag == tag) {
        return entry.at;
      }
    }
    return std::nullopt;
  }
  // Counts beginnings of contact, not objects: one that is left and touched again counts twice.
  int count(std::string_view tag) const {
    int seen = 0;
    for (const Entry& entry : entries_) {
      seen += entry.tag == tag ? 1 : 0;
    }
    return seen;
  }

 private:
  std::vector<Entry> entries_;
};

// Drives the levels through their buttons and pedals and an autopilot, and reads the outcome from
// the panels and the preferences. The members are public because the static plays of HaulLossTest
// call them through a HaulLevelTest&, which protected access would not allow.
class HaulLevelTest : public content_tests::RealContentTest {
 public:
  // Throws instead of returning null, so callers can use the result at once and a path that no
  // longer exists fails the test with its name.
  Object& find(const std::string& path) {
    Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object " + path);
    }
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    T* found = find(path).get_component<T>();
    if (found == nullptr) {
      throw std::runtime_error("no such component on " + path);
    }
    return *found;
  }
  bool shown(const std::string& path) { return find(path).active_in_hierarchy(); }
  /// Checks "PATH shown" and "PATH hidden" lines.
  void expect_shown(std::initializer_list<std::pair<std::string, bool>> states) {
    for (const auto& [path, visible] : states) {
      EXPECT_EQ(shown(path), visible) << path << (visible ? " should show" : " should be hidden");
    }
  }

  double now() { return world().time().time(); }
  int stored(std::string_view key) { return world().service<engine::Preferences>().get_int(key); }
  bool completed() { return shown("/Canvas/Complete_Panel"); }
  bool failed() { return shown("/Canvas/Failed_Panel"); }

  // Stops at the frame nearest to the time. Half a frame of margin keeps rounding in the summed
  // clock from adding a step: for a target of 10 frames, 9 + 0.5 is still below it and 10 + 0.5 is
  // not. A time already reached takes no step.
  void run_to(double time) {
    while (now() + 0.5 * kFrame < time) {
      step(1, kFrame);
    }
  }
  void advance(float seconds) { run_for(seconds, kFrame); }

  /// The player's hand on a button: only a shown button can be pressed.
  engine::Button& button(const std::string& path) {
    // An ASSERT cannot be used in a function that returns a value, so a hidden button is recorded
    // as a failure and still handed back.
    EXPECT_TRUE(shown(path)) << path << " is not on screen";
    return component<engine::Button>(path);
  }
  engine::DrivingControls& controls() {
    return component<engine::DrivingControls>(kDrivingControls);
  }

  // Gives the vehicle its goal and returns at once; the truck moves only as the caller steps the
  // world. The autopilot added for the first leg is used again for later ones, so a vehicle does
  // not collect several of them.
  engine::Autopilot& start_drive(Object& vehicle, Vec3 to, float tolerance = 1.5f) {
    auto* pilot = vehicle.get_component<engine::Autopilot>();
    if (pilot == nullptr) {
      pilot = &vehicle.add_component<engine::Autopilot>();
    }
    pilot->set_tolerance(tolerance);
    pilot->drive_to(to);
    return *pilot;
  }
  /// Drives there with the autopilot, as the walkthroughs do.
  void drive(Object& vehicle, Vec3 to, float tolerance = 1.5f) {
    engine::Autopilot& pilot = start_drive(vehicle, to, tolerance);
    // The wait ends when the autopilot stops driving for whatever reason, or after 60 seconds.
    // Only done() tells arrival from the other endings. The ASSERT leaves drive() and not the test
    // that called it.
    run_until([&] { return pilot.state() != engine::AutopilotState::driving; }, 60.0f);
    ASSERT_TRUE(pilot.done()) << pilot.failure() << "; " << route_report();
  }

  /// Level 2 from its objective to the road bed: up the street, a wait at
  /// the stop line until both crossing cars have just gone by, then across
  /// and through the site gate.
  void cross_the_city(Object& truck) {
    button("/Canvas/Objective_Panels/Objective_Panel_3/OK").click();
    drive(truck, Vec3(-2.0f, 0.0f, 48.0f));
    auto& crossing = component<WayPointScript_3>(kCrossingCar);
    // Waiting for 1 before 2 makes the second wait catch the moment of the change. A count that
    // already stood at 2 when the truck arrived would say nothing about how long ago the car went
    // by.
    ASSERT_TRUE(run_until([&] { return crossing.count == 1; }, 30.0f));
    ASSERT_TRUE(run_until([&] { return crossing.count == 2; }, 30.0f));
    drive(truck, Vec3(-2.0f, 0.0f, 104.0f));
  }

  /// Level 19 with its opening cinematic skipped by the skip button.
  void skip_the_opening() {
    // The result is not looked at here: if the button has not come up within 3 seconds, button()
    // reports it.
    run_until([&] { return shown("/Canvas/Skip_Btn"); }, 3.0f);
    button("/Canvas/Skip_Btn").click();
    // One frame for the click to take effect before the test goes on.
    step(1, kFrame);
  }
};

// ---------------------------------------------------------------------------
// Level 2: the gravel is spread over the road bed

TEST_F(HaulLevelTest, LevelTwoSpreadingTheGravelWritesTheStageTwoSecondsBeforeThePanel) {
  // The level number is one below that in the object's name: 2 plays Level_3, 5 plays Level_6 and
  // 19 plays Level_20.
  load_road_level(2);
  Object& truck = find(kCityTruck);
  // The starting state matters for what follows: the dumper controls and the build box are hidden
  // here and must have come up by the time the truck is across the city.
  expect_shown({{kCityTruck + "/ControlPanel", true},
                {kCityTruck + "/ControlPanel/DoorUp", true},
                {kCityTruck + "/ControlPanel/HoistRaise", false},
                {kDumperControl, false},
                {kBuildBox, false}});
  cross_the_city(truck);
  expect_shown({{kDumperControl, true}, {kBuildBox, true}});
  EXPECT_EQ(component<engine::Slider>(kSpreadProgress).value(), 26.0f);

  button(kCityTruck + "/ControlPanel/DoorUp").click();
  // Held down for 2.5 seconds instead of clicked, and released before the truck sets off, so the
  // load is tipped for the whole run over the bed.
  button(kTipRaise).press();
  advance(2.5f);
  button(kTipRaise).release();

  const engine::Slider& progress = component<engine::Slider>(kSpreadProgress);
  // Only started, not driven to the end as with drive(): the moment the gravel runs out falls on
  // the way, and the test has to stop there to take the time.
  start_drive(truck, Vec3(-2.0f, 0.0f, 166.0f));
  ASSERT_TRUE(run_until([&] { return progress.value() == progress.min_value(); }, 30.0f));
  const double emptied = now();
  // Looked at in the very frame in which the bar ran out. If the last tile were still unchanged,
  // the gravel would have been used up too early.
  EXPECT_EQ(find(tile_path(kRoadBed, kTiles)).get_component<engine::Renderer>()->material().name,
            "Gravel")
      << "emptied on the last tile of the bed, not before";
  EXPECT_EQ(stored(keys::Truck_Road), 1) << "written with the last tile";
  EXPECT_FALSE(completed());
  // The limit of 3 seconds only keeps the wait from running on; the check below holds the delay to
  // 2 seconds give or take two frames.
  ASSERT_TRUE(run_until([&] { return completed(); }, 3.0f));
  EXPECT_NEAR(now() - emptied, 2.0, kTimeSlack);
  EXPECT_EQ(stored(keys::cash), 1000);

  // Every tile of the bed took the gravel and stopped counting.
  for (int number = 1; number <= kTiles; ++number) {
    SCOPED_TRACE(tile_path(kRoadBed, number));
    Object& tile = find(tile_path(kRoadBed, number));
    EXPECT_EQ(tile.get_component<engine::Renderer>()->material().name, "Gravel");
    EXPECT_FALSE(tile.get_component<engine::BoxCollider>()->enabled());
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(HaulLevelTest, LevelTwoWithTheTipperDownTheTruckDrivesOverTheBedAndSpreadsNothing) {
  load_road_level(2);
  Object& truck = find(kCityTruck);
  cross_the_city(truck);
  // Added after the crossing, so the log covers just the run over the bed. The route is that of
  // the test above, without the door and the tipper being touched.
  auto& spill = find(kSpill).add_component<ContactLog>();
  drive(truck, Vec3(-2.0f, 0.0f, 166.0f));
  // Longer than the 2 seconds that the panel takes after the last tile, so a win set off by this
  // run would show by now.
  advance(3.0f);
  EXPECT_EQ(spill.count("ChangeR"), 0) << "the load rides clear of the bed";
  EXPECT_EQ(component<engine::Slider>(kSpreadProgress).value(), 26.0f);
  EXPECT_EQ(find(tile_path(kRoadBed, 1)).get_component<engine::Renderer>()->material().name,
            "Earth");
  EXPECT_EQ(stored(keys::Truck_Road), 0);
  EXPECT_FALSE(completed());
  EXPECT_FALSE(failed());
}

// ---------------------------------------------------------------------------
// The ways to lose: each is met where the layout puts it, and the fail panel
// comes after the component's delay

struct LossCase {
  const char* name;
  int level;
  const char* tag;  // what the truck meets
  double delay;     // seconds from that contact to the fail panel
  // Sends the truck towards the contact and may return before it happens; the test does the
  // waiting. A plain function pointer is enough, as the plays are static and get the fixture as an
  // argument.
  void (*play)(HaulLevelTest& test, Object& truck);
  const char* why;  // what the failed panel says
};

// GoogleTest finds this by the type of its argument and prints the name of the case instead of its
// raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

// The plays are static members taking the base fixture, so they can stand in the table of cases
// and be borrowed by a test outside this class, as the one of the river crash does.
class HaulLossTest : public HaulLevelTest, public testing::WithParamInterface<LossCase> {
 public:
  static void onto_the_pavement(HaulLevelTest& test, Object& truck) {
    test.button("/Canvas/Objective_Panels/Objective_Panel_3/OK").click();
    // The goal lies to the side at x = 7.5, while the other drives up this street keep to x
    // between -3.5 and -2. The truck meets the pavement on its way there, so the goal itself need
    // not be reached.
    test.start_drive(truck, Vec3(7.5f, 0.0f, 26.0f), 2.0f);
  }
  static void into_a_parked_car(HaulLevelTest& test, Object& truck) {
    test.button("/Canvas/Objective_Panels/Objective_Panel_3/OK").click();
    // Two legs at the same x line the truck up along the street. From there the gas pedal alone
    // carries it on.
    test.drive(truck, Vec3(-3.5f, 0.0f, 6.0f));
    test.drive(truck, Vec3(-3.5f, 0.0f, 12.0f));
    test.controls().gas_down();
  }
  static void stopped_in_the_crossing(HaulLevelTest& test, Object& truck) {
    test.button("/Canvas/Objective_Panels/Objective_Panel_3/OK").click();
    // The goal at z = 60 lies between the stop line at 48, where cross_the_city() waits for the
    // cars, and the site at 104. Without that wait the truck comes to stand in the path of the
    // crossing traffic.
    test.start_drive(truck, Vec3(-2.0f, 0.0f, 60.0f));
  }
  static void into_the_river(HaulLevelTest& test, Object& /*truck*/) {
    test.skip_the_opening();
    test.controls().gas_down();
    // Two seconds of gas give the truck speed before it turns. The pedal is not released, so it
    // goes on driving through the turn.
    test.advance(2.0f);
    test.controls().right_down();
  }
};

TEST_P(HaulLossTest, TheTruckMeetsItAndTheFailPanelComesAfterTheDelay) {
  const LossCase& c = GetParam();
  load_road_level(c.level);
  Object& truck = find(c.level == 2 ? kCityTruck : kLastTruck);
  // Has to be in place before the play starts, because a play may already meet something while it
  // drives.
  auto& log = truck.add_component<ContactLog>();
  c.play(*this, truck);
  ASSERT_TRUE(run_until([&] { return log.first(c.tag).has_value(); }, 30.0f));
  // The time noted at the contact itself, not the clock after run_until() has returned, since the
  // delay counts from the contact.
  const double met = *log.first(c.tag);
  // A second tag would leave open which of the two contacts brought up the fail panel.
  for (const char* other : {"Fail", "Public", "Die"}) {
    if (std::string_view(other) != c.tag) {
      EXPECT_FALSE(log.first(other).has_value()) << "met " << other << " too";
    }
  }
  // The panel must be missing until two frames before it is due and then come within the next
  // four. For the pavement that is a window around 0.5 seconds after the contact.
  run_to(met + c.delay - kTimeSlack);
  EXPECT_FALSE(failed());
  ASSERT_TRUE(run_until([&] { return failed(); }, 2.0f * static_cast<float>(kTimeSlack)));
  EXPECT_NEAR(now() - met, c.delay, kTimeSlack);
  EXPECT_FALSE(completed());
  // The text is read one step after the panel has come up, not in the frame that shows it.
  step();
  EXPECT_EQ(component<engine::Text>("/Canvas/Failed_Panel/Why").text(), c.why);
}

// The three losses in the street bring the panel after 0.5 seconds, the river after 2.5. The
// lambda turns the case's name into the end of the test's name, so names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Haulage, HaulLossTest,
    testing::Values(LossCase{"Pavement", 2, "Fail", 0.5, HaulLossTest::onto_the_pavement,
                             "The truck drove onto the pavement"},
                    LossCase{"ParkedCar", 2, "Public", 0.5, HaulLossTest::into_a_parked_car,
                             "The truck hit a car"},
                    LossCase{"CrossingCar", 2, "Public", 0.5, HaulLossTest::stopped_in_the_crossing,
                             "The truck hit a car"},
                    LossCase{"River", 19, "Die", 2.5, HaulLossTest::into_the_river,
                             "The truck drove into the river"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HaulLevelTest, LevelNineteenTheRiverCrashesTheTruckAtOnce) {
  load_road_level(19);
  Object& truck = find(kLastTruck);
  HaulLossTest::into_the_river(*this, truck);
  // The body turning kinematic marks the crash. The sound and the vibration are checked in that
  // same frame, long before the fail panel that comes 2.5 seconds after the contact.
  ASSERT_TRUE(
      run_until([&] { return truck.get_component<engine::Rigidbody>()->kinematic(); }, 10.0f));
  EXPECT_TRUE(component<engine::AudioSource>("/Audio/Voice_30").is_playing());
  EXPECT_EQ(world().service<engine::Device>().vibration_count(), 1);
  EXPECT_GT(truck.position().x, 4.0f) << "stopped at the water's edge, off the road";
}

// ---------------------------------------------------------------------------
// Level 5: the mud is scraped off the road

TEST_F(HaulLevelTest, LevelFiveThirteenPatchesFillTheBarGrowThePileAndWinThreeSecondsLater) {
  load_road_level(5);
  expect_shown({{"/Canvas/Mud_Slider", true}, {kMudTruck + "/ControlPanel", false}});
  button("/Canvas/Objective_Panels/Objective_Panel_6/OK").click();
  Object& truck = find(kMudTruck);
  // Sits on the blade and not on the truck, so it counts the patches that the blade itself meets.
  auto& blade = find(kBlade).add_component<ContactLog>();
  const engine::Slider& bar = component<engine::Slider>("/Canvas/Mud_Slider");
  EXPECT_EQ(bar.value(), 0.0f);

  // This leg ends on the mud, where the close camera has to have taken over from the driving
  // camera.
  drive(truck, Vec3(-2.0f, 0.0f, 30.0f));
  expect_shown({{kCloseCamera, true}, {kDrivingCamera, false}});

  // Started without waiting, as the bar fills on the way. The same autopilot is still under way
  // when the panel comes up, and its arrival is awaited at the end of the test.
  engine::Autopilot& pilot = start_drive(truck, Vec3(-2.0f, 0.0f, 68.0f));
  ASSERT_TRUE(run_until([&] { return bar.value() == 26.0f; }, 30.0f));
  const double filled = now();
  EXPECT_EQ(stored(keys::Clean_Road), 1) << "written with the last patch";
  EXPECT_FALSE(completed());
  ASSERT_TRUE(run_until([&] { return completed(); }, 4.0f));
  EXPECT_NEAR(now() - filled, 3.0, kTimeSlack);

  // One contact for each patch. A second touch of the same patch would raise the count, so this
  // also shows that a scraped patch is out of play.
  EXPECT_EQ(blade.count("ChangeR"), kTiles);
  // The pile starts at a scale of 0.1 and gains 0.08 with each patch: 0.1 + 13 * 0.08 = 1.14. The
  // tolerance takes up the rounding of the repeated float additions.
  EXPECT_NEAR(find(kMudPile).local_scale().x, 0.1f + 13 * 0.08f, 1e-4f);
  for (int number = 1; number <= kTiles; ++number) {
    SCOPED_TRACE(tile_path(kMudRoad, number));
    Object& tile = find(tile_path(kMudRoad, number));
    EXPECT_EQ(tile.get_component<engine::Renderer>()->material().name, "Broken_Road");
    EXPECT_FALSE(tile.get_component<engine::BoxCollider>()->enabled());
  }
  for (const char* clump : {"Clump_1", "Clump_2", "Clump_3"}) {
    EXPECT_FALSE(shown(kMudLevel + "/Mud_Clumps/" + clump)) << clump << " scraped away";
  }
  // Off the mud the driving camera is back.
  ASSERT_TRUE(run_until([&] { return pilot.done(); }, 10.0f));
  expect_shown({{kCloseCamera, false}, {kDrivingCamera, true}});
  EXPECT_EQ(errors(), 0u);
}

// ---------------------------------------------------------------------------
// Level 19: the opening, its skip, the ending and the barriers

struct OpeningCase {
  const char* name;
  std::optional<float> skip_at;  // seconds after the start; none: watched to the end
};

// Makes GoogleTest print the name of the case, as for LossCase.
void PrintTo(const OpeningCase& c, std::ostream* os) {
  *os << c.name;
}

class LastOpeningTest : public HaulLevelTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(LastOpeningTest, TheCraneGoesAndTheNewRoadStaysWhetherSkippedOrWatched) {
  const OpeningCase& c = GetParam();
  GameManager& director = load_road_level(19);
  // An ASSERT, because the two entries are read by index right below: the crane first, then the
  // new road.
  ASSERT_EQ(director.Level_20_.size(), 2u);
  Object& crane = director.Level_20_[0].checked();
  Object& new_road = director.Level_20_[1].checked();
  EXPECT_EQ(crane.path(), kLevel20Crane);
  EXPECT_EQ(new_road.path(), kNewRoad);
  run_to(1.2);  // into the shot
  EXPECT_TRUE(crane.active_in_hierarchy());
  EXPECT_FALSE(new_road.active_in_hierarchy());
  expect_shown({{"/Canvas/Captions/Caption_16", true},
                {"/Canvas/Skip_Btn", true},
                {kDrivingCamera, false},
                {kDrivingControls, false}});
  if (c.skip_at) {
    // For "SkippedAtOnce" this is the 1.2 seconds already reached above, so no further step is
    // taken and the click comes right away.
    run_to(*c.skip_at);
    button("/Canvas/Skip_Btn").click();
    step(1, kFrame);
  } else {
    // The shot lasts 13 seconds; the slack puts the check just behind its end. From here on
    // skipped and watched openings have to look the same.
    run_to(13.0 + kTimeSlack);
  }
  EXPECT_FALSE(crane.active_in_hierarchy()) << "the crane's shot is over";
  EXPECT_TRUE(new_road.active_in_hierarchy());
  expect_shown({{kRibbon, true},
                {"/Canvas/Captions/Caption_16", false},
                {"/Canvas/Skip_Btn", false},
                {"/Canvas/Black_Panel", false},
                {kDrivingCamera, true},
                {kDrivingControls, true}});
}

// Covers a skip early in the shot, one 1.5 seconds before its end, and none at all.
INSTANTIATE_TEST_SUITE_P(Level19, LastOpeningTest,
                         testing::Values(OpeningCase{"SkippedAtOnce", 1.2f},
                                         OpeningCase{"SkippedLate", 11.5f},
                                         OpeningCase{"Watched", std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HaulLevelTest, LevelNineteenTheRibbonStopsTheTruckAndTheCelebrationPlaysForThirteenSeconds) {
  load_road_level(19);
  Object& truck = find(kLastTruck);
  EXPECT_EQ(truck.get_component<Car_Collision>()->Human_pack.size(), 3u) << "the workers";
  skip_the_opening();
  controls().gas_down();
  const auto& body = *truck.get_component<engine::Rigidbody>();
  // The truck's body turns kinematic when it is stopped at the ribbon. Nothing else ends this wait
  // early, and the position checked below rules out a stop on the way.
  ASSERT_TRUE(run_until([&] { return body.kinematic(); }, 30.0f));
  // All the times below count from here: black panel at 0.5 seconds, ending on screen at 1.5,
  // complete panel at 13.
  const double broken = now();
  controls().gas_up();
  EXPECT_FALSE(shown(kRibbon)) << "broken";
  EXPECT_GT(truck.position().z, 90.0f) << "at the ribbon, not somewhere on the way";

  const auto& celebration = component<engine::AudioSource>("/Audio/Voice_1");
  run_to(broken + 0.5);
  expect_shown({{"/Canvas/Black_Panel", true},
                {kEnding, false},
                {kDrivingCamera, false},
                {kDrivingControls, false}});
  run_to(broken + 1.5);
  expect_shown({{"/Canvas/Black_Panel", false},
                {kEnding, true},
                {kEnding + "/Celebration_Camera", true},
                {kEnding + "/Fireworks", true},
                {kDrivingCamera, false}});
  EXPECT_TRUE(celebration.is_playing());
  // Just before the end the ending must still be running with no panel up. The window that follows
  // is four frames wide and centred on the 13 seconds.
  run_to(broken + 13.0 - kTimeSlack);
  EXPECT_TRUE(shown(kEnding));
  EXPECT_FALSE(completed());
  ASSERT_TRUE(run_until([&] { return completed(); }, 2.0f * static_cast<float>(kTimeSlack)));
  EXPECT_NEAR(now() - broken, 13.0, kTimeSlack);
  expect_shown({{kEnding, false}, {kDrivingCamera, true}, {kDrivingControls, true}});
  EXPECT_TRUE(celebration.is_paused());
  EXPECT_TRUE(body.kinematic()) << "the truck stays where it broke the ribbon";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(HaulLevelTest, LevelNineteenTheBarrierBehindTheStartStopsTheTruckAndDecidesNothing) {
  load_road_level(19);
  Object& truck = find(kLastTruck);
  skip_the_opening();
  controls().brake_down();  // standing, the brake backs the truck up
  const auto& body = *truck.get_component<engine::Rigidbody>();
  // The same sign of a stop as at the ribbon, so the checks below have to show that this one
  // neither wins nor loses.
  ASSERT_TRUE(run_until([&] { return body.kinematic(); }, 20.0f));
  controls().brake_up();
  const Vec3 stopped = truck.position();
  EXPECT_LT(stopped.z, -5.0f) << "stopped at the barrier behind the start";
  // Twice the 2.5 seconds that the river's fail panel takes, so a loss with such a delay would
  // have shown by then. The unchanged z shows that the truck has not crept on either.
  advance(5.0f);
  EXPECT_FLOAT_EQ(truck.position().z, stopped.z);
  EXPECT_FALSE(completed());
  EXPECT_FALSE(failed());
  EXPECT_TRUE(shown(kRibbon));
}

}  // namespace
