// Smaller behaviours of the road machines: the close camera, cracks, the mud
// pile, the water spray, the dust, the slider shown, and self-removing debris.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "state/progress_keys.h"
#include "task_fixture.h"
#include "tasks/stone/stone_destroy.h"
#include "tasks/surfacing/mixer_trigger.h"

namespace {

using task_testing::MachineRig;

using task_testing::kPhysicsStep;

// Counts debug lines whose whole text equals `text`; a longer line that merely contains it is not
// counted.
std::size_t debug_lines(const std::string& text) {
  std::size_t count = 0;
  for (const engine::LogLine& line : engine::log().lines()) {
    count += line.level == engine::LogLevel::debug && line.text == text ? 1u : 0u;
  }
  return count;
}

// One road machine and what it is expected to do. The tests below run for every machine, so a
// false flag is checked too: the effect must then be absent.
struct MachineCase {
  const char* name;
  task_testing::AttachTask attach;
  bool close_camera;  // switches to its close camera on "Change_Cam"
  bool camera_lines;  // logs "ENTER" and "EXIT" while doing so
  bool clears_cracks;
  bool shows_slider;  // each counted tile shows the progress slider
  // Height of the dust above the tile. Zero is a real height, so a negative value is what marks a
  // machine without dust.
  float dust_rise;    // < 0: makes no dust
};

void PrintTo(const MachineCase& c, std::ostream* os) {
  *os << c.name;
}

class MachineDetailTest : public task_testing::TaskTest,
                          public testing::WithParamInterface<MachineCase> {
 protected:
  // Builds the machine with its slider at 10 on a scale of 0 to 26. Away from both ends, a
  // movement in either direction would show.
  MachineRig set_up_machine() {
    build_road_scene(5);
    MachineRig rig = make_rig(0.0f, 26.0f, 10.0f);
    GetParam().attach(rig);
    step(1, task_testing::kFrame);
    return rig;
  }
};

TEST_P(MachineDetailTest, CloseCameraWhileOnTheMarker) {
  const MachineCase& c = GetParam();
  MachineRig rig = set_up_machine();
  meet(*rig.machine, marker("Cam", "Change_Cam", engine::Vec3(0.0f, 0.0f, 40.0f)));
  // The machine stays on the marker for three physics steps, so a machine that logs writes three
  // "ENTER" lines, while leaving writes a single "EXIT".
  step(3, kPhysicsStep);
  EXPECT_EQ(rig.close_cam->active_self(), c.close_camera);
  EXPECT_EQ(rig.driving_cam->active_self(), !c.close_camera);
  EXPECT_EQ(debug_lines("ENTER"), c.camera_lines ? 3u : 0u) << "one line per step";

  lift(*rig.machine);
  // Holds for all machines: those with a close camera switch back, the others have not left the
  // driving camera.
  EXPECT_FALSE(rig.close_cam->active_self());
  EXPECT_TRUE(rig.driving_cam->active_self());
  EXPECT_EQ(debug_lines("EXIT"), c.camera_lines ? 1u : 0u);
}

// The slider must still be at 10 after the contact, whether or not the machine clears cracks, so a
// crack never passes for a tile.
TEST_P(MachineDetailTest, CrackDisappearsWithoutCounting) {
  const MachineCase& c = GetParam();
  MachineRig rig = set_up_machine();
  engine::Object& crack = marker("Crack", "Crack", engine::Vec3(0.0f, 0.0f, 40.0f));
  meet(*rig.machine, crack);
  EXPECT_EQ(crack.active_self(), !c.clears_cracks);
  EXPECT_FLOAT_EQ(rig.slider->value(), 10.0f);
}

TEST_P(MachineDetailTest, TileShowsTheSliderAndRaisesDustWhereTheMachineMakesAny) {
  const MachineCase& c = GetParam();
  MachineRig rig = set_up_machine();
  engine::Object& tile = road_tile(3);
  meet(*rig.machine, tile);
  EXPECT_EQ(rig.slider->object().active_self(), c.shows_slider);
  const auto dust = copies_of("Dust", *rig.dust);
  // Asserted so that the block below looks at exactly one copy, or is skipped for machines without
  // dust.
  ASSERT_EQ(dust.size(), c.dust_rise < 0.0f ? 0u : 1u);
  if (!dust.empty()) {
    EXPECT_EQ(dust[0]->position(), tile.position() + engine::Vec3(0.0f, c.dust_rise, 0.0f));
    EXPECT_EQ(dust[0]->rotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(dust[0]->active_self()) << "shown, though the template is hidden";
  }
  EXPECT_TRUE(rig.sound->is_playing());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Machines, MachineDetailTest, testing::Values(
    MachineCase{"Crane_Break",        task_testing::attach_crane_break,        true,  true,  true,  false, 2.1f},
    MachineCase{"Truck_T_Change",     task_testing::attach_truck_t_change,     true,  true,  true,  false, 0.0f},
    MachineCase{"Mixer_Trigger",      task_testing::attach_mixer_trigger,      false, false, true,  false, -1.0f},
    MachineCase{"Water_On",           task_testing::attach_water_on,           false, false, false, false, -1.0f},
    MachineCase{"RollerTrigger",      task_testing::attach_roller_trigger,     true,  false, false, true,  0.0f},
    MachineCase{"Roller_Trigger_L9",  task_testing::attach_roller_trigger_l9,  true,  true,  false, true,  -1.0f},
    MachineCase{"Roller_Trigger_L10", task_testing::attach_roller_trigger_l10, true,  true,  false, true,  -1.0f},
    MachineCase{"DumperDustCreate",   task_testing::attach_dumper_dust_create, false, false, false, false, 0.0f}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

class SurfacingDetailTest : public task_testing::TaskTest {};

// Thirteen tiles at 0.08 add 1.04 to a scale of 1, which gives 2.04 on each axis. The slider gains
// 2 per tile and so ends at 26, the top of its range.
TEST_F(SurfacingDetailTest, MudPileGrowsBy008PerAxisForEveryTile) {
  build_road_scene(3);
  MachineRig rig = make_rig(0.0f, 26.0f, 0.0f);
  task_testing::attach_truck_t_change(rig);
  for (int i = 0; i < 13; ++i) {
    meet(*rig.machine, road_tile(i));
    // Takes the machine off the tile, so that the next one is a contact of its own.
    lift(*rig.machine);
  }
  const engine::Vec3 scale = rig.extra->local_scale();
  for (int axis = 0; axis < 3; ++axis) {
    // Compared with a tolerance, because repeated additions of 0.08 gather rounding errors in
    // float.
    EXPECT_NEAR(scale[axis], 2.04f, 1e-5f) << "axis " << axis;
  }
  EXPECT_FLOAT_EQ(rig.slider->value(), 26.0f);
}

// The parameter is the level number.
class WaterSprayTest : public task_testing::TaskTest, public testing::WithParamInterface<int> {};

TEST_P(WaterSprayTest, SprayOnEachTileAndTheDrivingCameraAtLevel14) {
  const int level = GetParam();
  build_road_scene(level);
  MachineRig rig = make_rig(0.0f, 26.0f, 0.0f);
  // Hidden first, so that the contact has to be what shows it.
  rig.extra->set_active(false);
  task_testing::attach_water_on(rig);
  step(1, task_testing::kFrame);
  // Switched off by hand after the first frame: at level 14 the contact must bring it back, at
  // level 6 it must stay off.
  scene_object("rcc_c").set_active(false);
  meet(*rig.machine, road_tile(0));
  EXPECT_TRUE(rig.extra->active_self()) << "the spray";
  EXPECT_EQ(scene_object("rcc_c").active_self(), level == 14);
}

INSTANTIATE_TEST_SUITE_P(Levels, WaterSprayTest, testing::Values(6, 14));

class MixerInstanceTest : public task_testing::TaskTest {};

// The first mixer takes the shared instance and the second does not replace it. Once the first is
// gone the reference reads as empty, and the next mixer to start takes the place, not the second,
// which is still there.
TEST_F(MixerInstanceTest, FirstMixerOfTheSceneRegistersAndAGoneOneCountsAsEmpty) {
  build_road_scene(7);
  auto& first = make_object("Mixer1").add_component<Mixer_Trigger>();
  auto& second = make_object("Mixer2").add_component<Mixer_Trigger>();
  step(1, task_testing::kFrame);
  EXPECT_EQ(Mixer_Trigger::__instance.get(), &first);
  // std::get throws if the field does not hold an integer, so this checks the type as well as the
  // level number.
  EXPECT_EQ(std::get<std::int64_t>(get_field(first, "levelno").data), 7);
  first.object().destroy();
  // The removal is looked at after a frame has run, not straight after destroy().
  step(1, task_testing::kFrame);
  EXPECT_FALSE(Mixer_Trigger::__instance);
  auto& third = make_object("Mixer3").add_component<Mixer_Trigger>();
  step(1, task_testing::kFrame);
  EXPECT_EQ(Mixer_Trigger::__instance.get(), &third);
  EXPECT_NE(Mixer_Trigger::__instance.get(), &second);
}

class StoneDestroyTest : public task_testing::TaskTest {};

// Two objects get the same 2 s. `other` is left alone and shows the normal removal, while `debris`
// is switched off at 1.5 s and on again at 2.5 s to show that its countdown starts over.
TEST_F(StoneDestroyTest, RemovesItsObjectAfterItsTimeCountedFromTheLastActivation) {
  // Created inactive so that `time` is set before the activation that starts the countdown.
  engine::Object& debris = make_object("Debris", false);
  debris.add_component<StoneDestroy>().time = 2.0f;
  // A handle turns false once its object is gone, whereas the plain reference would dangle.
  const engine::Ref<engine::Object> handle = debris;
  debris.set_active(true);
  engine::Object& other = make_object("Other", false);
  other.add_component<StoneDestroy>().time = 2.0f;
  const engine::Ref<engine::Object> other_handle = other;
  other.set_active(true);
  advance_to(1.5);
  debris.set_active(false);
  advance_to(1.98);
  EXPECT_TRUE(other_handle);
  advance_to(2.02);
  EXPECT_FALSE(other_handle) << "left alone, removed after its time";
  advance_to(2.5);
  EXPECT_TRUE(handle) << "its countdown ended with the deactivation";
  debris.set_active(true);
  const double activated = now();
  // Had the countdown resumed with the 0.5 s left from before, the object would be gone by now; a
  // full new 2 s keeps it until the next check.
  advance_to(activated + 1.9);
  EXPECT_TRUE(handle);
  advance_to(activated + 2.05);
  EXPECT_FALSE(handle) << "removed a full time after the new activation";
}

}  // namespace
