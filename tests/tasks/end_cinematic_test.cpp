// The end cinematics of the second mode, shot by shot: what is shown and
// playing at chosen moments after the task's last contact, and when the
// complete panel comes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"
#include "state/progress_keys.h"
#include "task_fixture.h"
#include "tasks/excavation/bucket_trigger.h"
#include "tasks/excavation/car_collision.h"

namespace {

namespace keys = progress_keys;
using task_testing::MachineRig;

// Picks the task and the contact that start the cinematic. start_ending() maps each value to a
// builder: one for the bucket, one shared by both car endings and one shared by the four machines
// that work on road tiles.
enum class Ending { bucket, stone, finish_line, roller, black_top, water, mixer };

// A point on the cinematic's timeline with the states expected there. An `at` equal to or beyond
// the case's `length` is looked at after the level has completed.
struct Moment {
  double at;  // seconds after the contact that started the cinematic
  // The views do not own their text, so they must refer to strings that outlive the test, such as
  // literals.
  std::vector<std::string_view> checks;
};

// One cinematic with its full timeline. `moments` must be in rising order of `at`, because the
// test goes through them once and time only moves forward.
struct EndingCase {
  const char* name;
  Ending ending;
  int level;
  double length;          // seconds from the contact to the complete panel
  std::string_view flag;  // written with the complete panel; empty: none
  std::vector<Moment> moments;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
  *os << c.name;
}

class EndCinematicTest : public task_testing::TaskTest,
                         public testing::WithParamInterface<EndingCase> {
 protected:
  /// Builds the task and makes the contact that starts its cinematic.
  double start_ending(const EndingCase& c) {
    // Each branch returns the time of the contact, from which all times in the case are counted.
    switch (c.ending) {
      case Ending::bucket:
        return bucket_ending();
      case Ending::stone:
        return car_ending("Level_11_Stone");
      case Ending::finish_line:
        return car_ending("Level_20_finish");
      case Ending::roller:
        // The slider runs from 0 to 26 in all four cases, but the roller starts at 2 and the
        // others at 20. How far a tile moves the slider depends on the attached task; the start
        // must leave exactly one tile to go.
        return last_tile(task_testing::attach_roller_trigger, 2.0f);
      case Ending::black_top:
        return last_tile(task_testing::attach_roller_trigger_l10, 20.0f);
      case Ending::water:
        return last_tile(task_testing::attach_water_on, 20.0f);
      case Ending::mixer:
        return last_tile(task_testing::attach_mixer_trigger, 20.0f);
    }
    // Not reached for the listed endings, since each of them returns above.
    return 0.0;
  }

  // Gives an excavator the bucket task with its sand hidden and an animator on its arm, runs one
  // frame, then drives it to a marker tagged "C_Start". Returns the time of that contact.
  double bucket_ending() {
    engine::Object& excavator = machine("Vehicle");
    auto& task = excavator.add_component<Bucket_Trigger>();
    task.Truck_Sand = make_object("Truck_Sand", false);
    task.Roatating_Bucket = make_object("Arm");
    task.Roatating_Bucket->add_component<engine::Animator>();
    step(1, task_testing::kFrame);
    return meet(excavator, marker("Truck", "C_Start", engine::Vec3(0.0f, 0.0f, 30.0f)));
  }

  // Serves both car endings: the marker's tag decides which one the contact starts. Returns the
  // time of the contact.
  double car_ending(const std::string& tag) {
    engine::Object& car = machine("Vehicle");
    // Remembered under a name so that state checks such as "Vehicle kinematic" can find it.
    remember("Vehicle", car);
    // Starts as a dynamic body, so that a later "Vehicle kinematic" check shows a change made by
    // the ending.
    car.get_component<engine::Rigidbody>()->set_kinematic(false);
    car.add_component<Car_Collision>();
    engine::Object& spot = marker("Spot", tag, engine::Vec3(0.0f, 0.0f, 30.0f));
    remember("Spot", spot);
    return meet(car, spot);
  }

  /// A slider one tile away from the target, and that tile.
  double last_tile(task_testing::AttachTask attach, float start) {
    // The third argument is the slider's start value, which decides that a single tile finishes
    // the task.
    MachineRig rig = make_rig(0.0f, 26.0f, start);
    rig.machine->get_component<engine::Rigidbody>()->set_kinematic(false);
    remember("Vehicle", *rig.machine);
    // Hidden beforehand, so that "Extra shown" in the water ending must come from the task itself.
    rig.extra->set_active(false);
    remember("Extra", *rig.extra);
    attach(rig);
    step(1, task_testing::kFrame);
    return meet(*rig.machine, road_tile(0));
  }
};

TEST_P(EndCinematicTest, ShotsFollowEachOtherAndTheLevelCompletesAtTheEnd) {
  const EndingCase& c = GetParam();
  build_road_scene(c.level);
  const double t = start_ending(c);
  bool panel_checked = false;
  // Brackets the end of the cinematic: 0.02 s before it the level must be open and the flag still
  // 0, and at `length` both must have changed. It moves time, so it can run just once per test,
  // which `panel_checked` ensures.
  auto check_panel = [&] {
    advance_to(t + c.length - 0.02);
    EXPECT_FALSE(completed());
    if (!c.flag.empty()) {
      EXPECT_EQ(stored(c.flag), 0);
    }
    advance_to(t + c.length);
    EXPECT_TRUE(completed());
    expect_states({"rcc_canvs shown", "rcc_c shown", "Black_Panel hidden"});
    if (!c.flag.empty()) {
      EXPECT_EQ(stored(c.flag), 1);
    }
    panel_checked = true;
  };
  for (const Moment& moment : c.moments) {
    // Must happen before advancing to this moment; afterwards the time just before the end could
    // no longer be observed.
    if (moment.at >= c.length && !panel_checked) {
      check_panel();
    }
    advance_to(t + moment.at);
    // Adds the moment to failure messages from this pass of the loop, as the checks themselves do
    // not tell when they were made.
    SCOPED_TRACE(std::to_string(moment.at) + " s after the contact");
    for (std::string_view check : moment.checks) {
      expect_states({check});
    }
    // Completion must agree with the place on the timeline: not yet at moments before the end, and
    // still in force at later ones.
    EXPECT_EQ(completed(), panel_checked);
  }
  // Needed for a case whose moments all lie before the end, such as the bucket's, where the last
  // is at 23.5 of 24.0.
  if (!panel_checked) {
    check_panel();
  }
  // Twenty more seconds give a repeated completion time to show up in the stored cash, which must
  // still be that of one completion.
  advance_to(t + c.length + 20.0);
  EXPECT_EQ(stored(keys::cash), 1000);
}

// A plain test on the parameterised fixture: GetParam() has no value here, so level and tag are
// given directly. The car must jump to its parking place about 12 s after the contact, between the
// looks at 11.9 and 12.1.
TEST_F(EndCinematicTest, StoneEndingParksTheCarWhileTheMachinesPass) {
  build_road_scene(10);
  const double t = car_ending("Level_11_Stone");
  engine::Object& car = scene_object("Vehicle");
  advance_to(t + 11.9);
  EXPECT_NE(car.position(), engine::Vec3(-668.4881f, 2.142418f, 18.04909f));
  advance_to(t + 12.1);
  EXPECT_EQ(car.position(), engine::Vec3(-668.4881f, 2.142418f, 18.04909f));
}

// Stops scaled time 5 s into a 13 s cinematic. The remaining 8 s must neither run during the pause
// nor be lost afterwards.
TEST_F(EndCinematicTest, PauseHoldsTheCinematic) {
  build_road_scene(19);
  const double t = car_ending("Level_20_finish");
  advance_to(t + 5.0);
  world().time().set_time_scale(0.0f);
  const double paused_at = now();
  // Counts frames, 1920 of them, because now() does not move at time scale 0 and so cannot tell
  // when to stop.
  for (int frame = 0; frame < 64 * 30; ++frame) {
    step(1, task_testing::kFrame);
  }
  EXPECT_EQ(now(), paused_at) << "scaled time stood still";
  expect_states({"Level_20_Ending_Animation shown"});
  EXPECT_FALSE(completed());
  world().time().set_time_scale(1.0f);
  // The end is still 13 s after the contact in scaled time, as the pause added nothing to it.
  advance_to(t + 12.98);
  EXPECT_FALSE(completed());
  advance_to(t + 13.0);
  EXPECT_TRUE(completed());
}

// clang-format off
const EndingCase kEndings[] = {
  {"Bucket_L12", Ending::bucket, 12, 24.0, {}, {
    {3.9,  {"Black_Panel hidden", "rcc_c shown", "Gp_Music[1] playing"}},
    {4.5,  {"Gp_Music[1] paused", "rcc_canvs hidden", "rcc_c hidden", "Black_Panel shown"}},
    {5.5,  {"Black_Panel hidden", "Level_13_end_Animation shown", "levelWise[1] playing",
            "levelWise[13] playing", "Level_wise_image_text[6] shown"}},
    {23.5, {"Level_wise_image_text[6] hidden", "levelWise[1] stopped",
            "Level_13_end_Animation hidden", "Black_Panel shown", "rcc_c hidden"}},
  }},
  {"Car_L10_Stone", Ending::stone, 10, 32.0, {}, {
    {0.5,  {"rcc_canvs hidden", "rcc_c hidden", "Gp_Music[1] stopped", "Black_Panel shown",
            "Stone_lvl_1[0] hidden", "Spot hidden", "Vehicle kinematic"}},
    {1.5,  {"Black_Panel hidden", "Level_11_End shown", "Level_11_end_Camera shown",
            "Stone_lvl_1[1] shown", "levelWise[3] playing"}},
    {11.5, {"Level_11_end_Camera hidden", "Black_Panel shown"}},
    {12.5, {"Black_Panel hidden", "Level_11_machine shown", "levelWise[4] playing",
            "levelWise[5] playing", "levelWise[1] playing", "Level_wise_image_text[2] shown"}},
    {18.5, {"Level_wise_image_text[2] hidden", "Black_Panel shown"}},
    {19.5, {"Black_Panel hidden", "Level_11_machine hidden", "Machines__End shown",
            "Level_11_End shown", "rcc_c hidden"}},
    {32.5, {"Level_11_End hidden", "Machines__End shown", "Stone_lvl_1[1] shown"}},
  }},
  {"Car_L19_Finish", Ending::finish_line, 19, 13.0, {}, {
    {0.5,  {"rcc_canvs hidden", "rcc_c hidden", "Black_Panel shown", "Spot hidden",
            "levelWise[1] silent"}},
    {1.5,  {"levelWise[1] playing", "Black_Panel hidden", "Level_20_Ending_Animation shown"}},
    {13.5, {"levelWise[1] paused", "Level_20_Ending_Animation hidden"}},
  }},
  {"RollerTrigger_L13", Ending::roller, 13, 11.0, {}, {
    {0.5,  {"Road_Roller kinematic", "Gp_Music[1] stopped", "rcc_canvs hidden", "rcc_c hidden",
            "Black_Panel shown"}},
    {1.5,  {"Black_Panel hidden", "levelWise[15] playing", "Level_wise_image_text[8] shown",
            "Level_14_End_Animation shown"}},
    {11.5, {"levelWise[15] stopped", "Level_wise_image_text[8] hidden",
            "Level_14_End_Animation hidden"}},
  }},
  {"Roller_Trigger_L10_L16", Ending::black_top, 16, 14.5, {}, {
    {0.5,  {"Gp_Music[1] stopped", "rcc_canvs hidden", "rcc_c hidden", "Black_Panel shown",
            "Env_object[6] shown"}},
    {1.5,  {"Black_Panel hidden", "Env_object[6] hidden", "Level__End_Animation[2] shown",
            "Level__End_Animation[1] shown", "levelWise[21] playing",
            "Level_wise_image_text[14] shown", "Level__End_Animation[3] shown"}},
    {5.0,  {"Level_wise_image_text[14] hidden", "Black_Panel shown"}},
    {6.0,  {"Black_Panel hidden", "levelWise[6] playing", "Level__End_Animation[3] hidden",
            "Level__End_Animation[0] shown", "levelWise[22] silent"}},
    {11.0, {"levelWise[22] playing", "Level__End_Animation[0] shown"}},
    {15.0, {"Level__End_Animation[0] hidden", "Level__End_Animation[1] hidden",
            "Level__End_Animation[2] hidden"}},
  }},
  {"Water_On_L14", Ending::water, 14, 11.0, keys::Water_Road_, {
    {0.5,  {"Vehicle kinematic", "Gp_Music[1] stopped", "rcc_canvs hidden", "rcc_c hidden",
            "Black_Panel shown", "Extra shown"}},
    {1.5,  {"Black_Panel hidden", "levelWise[17] playing", "Level_wise_image_text[10] shown",
            "Level_15_End_aniamtion_ shown"}},
    {11.5, {"Level_wise_image_text[10] hidden", "Level_15_End_aniamtion_ hidden"}},
  }},
  {"Mixer_Trigger_L15", Ending::mixer, 15, 11.0, keys::Clean_Road_, {
    {0.5,  {"Gp_Music[1] stopped", "Extra hidden", "rcc_canvs hidden", "rcc_c hidden",
            "Black_Panel shown"}},
    {1.5,  {"Black_Panel hidden", "Level_15_End_aniamtion_ shown", "levelWise[19] playing",
            "Level_wise_image_text[12] shown"}},
    {11.5, {"Level_wise_image_text[12] hidden", "Level_15_End_aniamtion_ hidden"}},
  }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cinematics, EndCinematicTest, testing::ValuesIn(kEndings),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
