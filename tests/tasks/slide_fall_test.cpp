// "S_Fall" markers drain a machine's progress slider by 0.1 per physics step,
// which can knock it off the even values that its 2-steps must hit exactly.

#include <string>

#include <gtest/gtest.h>

#include "state/progress_keys.h"
#include "task_fixture.h"

namespace {

namespace keys = progress_keys;
using task_testing::MachineRig;

using task_testing::kPhysicsStep;

struct FallCase {
  const char* name;
  task_testing::AttachTask attach;
  float start;      // slider in [0, 26]
  float tile_step;  // per counted tile
  bool completes;   // after the fall, the tiles that would have finished it
  std::string_view flag;
};

void PrintTo(const FallCase& c, std::ostream* os) {
  *os << c.name;
}

class SlideFallTest : public task_testing::TaskTest,
                      public testing::WithParamInterface<FallCase> {};

TEST_P(SlideFallTest, ThreeStepsOnTheMarkerMoveTheSliderOffTheEvenValues) {
  const FallCase& c = GetParam();
  build_road_scene(3);
  MachineRig rig = make_rig(0.0f, 26.0f, c.start);
  c.attach(rig);
  engine::Object& fall = marker("Fall", "S_Fall", engine::Vec3(-20.0f, 0.0f, 0.0f));
  meet(*rig.machine, fall);
  step(3, kPhysicsStep);
  EXPECT_NEAR(rig.slider->value(), c.start - 0.3f, 1e-5f);
  EXPECT_EQ(rig.sound->play_count(), 3) << "restarted on every step";
  lift(*rig.machine);

  // The tiles that would have landed exactly on the target from the start value.
  const int tiles = static_cast<int>(std::abs((c.tile_step > 0 ? 26.0f : 0.0f) - c.start) / 2.0f);
  for (int i = 0; i < tiles; ++i) {
    meet(*rig.machine, road_tile(i));
    lift(*rig.machine);
  }
  advance_to(now() + 5.0);
  EXPECT_EQ(completed(), c.completes);
  EXPECT_EQ(stored(c.flag), c.completes ? 1 : 0);
}

// clang-format off
const FallCase kFallCases[] = {
    {"Crane_Break",      task_testing::attach_crane_break,        10.0f, 2.0f,  false, keys::Road},
    {"Truck_T_Change",   task_testing::attach_truck_t_change,     10.0f, 2.0f,  false, keys::Clean_Road},
    {"Mixer_Trigger",    task_testing::attach_mixer_trigger,      10.0f, 2.0f,  false, keys::Clean_Road},
    // Counting down, the last tile pushes below the minimum and the slider
    // clamps there: the level is won all the same.
    {"DumperDustCreate", task_testing::attach_dumper_dust_create, 16.0f, -2.0f, true,  keys::Truck_Road},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Machines, SlideFallTest, testing::ValuesIn(kFallCases),
                         [](const auto& p) { return std::string(p.param.name); });

class DumperSlideFallTest : public task_testing::TaskTest {};

TEST_F(DumperSlideFallTest, EmptiedOnTheMarkerWinsAtOnceWithoutTheStageFlag) {
  build_road_scene(2);
  MachineRig rig = make_rig(0.0f, 26.0f, 0.2f);
  task_testing::attach_dumper_dust_create(rig);
  meet(*rig.machine, marker("Fall", "S_Fall", engine::Vec3(-20.0f, 0.0f, 0.0f)));
  step(1, kPhysicsStep);
  EXPECT_FALSE(completed());
  step(1, kPhysicsStep);
  EXPECT_FLOAT_EQ(rig.slider->value(), 0.0f);
  EXPECT_TRUE(completed()) << "at once, on the step that reaches the minimum";
  advance_to(now() + 5.0);
  EXPECT_EQ(stored(keys::Truck_Road), 0);
  EXPECT_EQ(stored(keys::cash), 1000);
}

}  // namespace
