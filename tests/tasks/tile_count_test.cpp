// Road tiles counted by the surfacing and breaking machines: how many tiles
// finish each task, when its road-stage flag is written, and which machines
// count a tile again when they roll back onto it.

#include <string>

#include <gtest/gtest.h>

#include "platform/media/renderer.h"
#include "state/progress_keys.h"
#include "task_fixture.h"

namespace {

namespace keys = progress_keys;
using task_testing::MachineRig;

// When the stage flag must become 1: `touch` means it is already set at the last contact, `panel`
// means it is still 0 shortly before the complete panel shows, and `never` skips the checks for a
// written flag.
enum class FlagAt { touch, panel, never };

// One machine at one level. `start` also gives the direction: from 0 in [0, 26] the slider climbs
// by 2 a tile and 13 tiles reach 26, while from 26 it falls to 0. A case with 11 tiles finishes at
// 22, short of the slider's end.
struct TileCase {
  const char* name;
  task_testing::AttachTask attach;
  int level;
  float min, max, start;  // the progress slider
  int tiles;              // counted tiles that finish the task
  // This can depend on the level as well as the component: Roller_Trigger_L10 counts again at
  // levels 16 and 19, but not at 18, where the first tile already finishes the task.
  bool counts_again;      // a tile met again counts again
  const char* surface;
  // True when each counted tile leaves one copy of the dust template; false when there must be
  // none.
  bool dust;
  std::string_view flag;  // empty: none
  FlagAt flag_at;
  double panel_after;  // seconds from the last tile to the complete panel
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages, so it must stay in the namespace of TileCase.
void PrintTo(const TileCase& c, std::ostream* os) {
  *os << c.name << " at level " << c.level;
}

class TileCountTest : public task_testing::TaskTest, public testing::WithParamInterface<TileCase> {
 protected:
  // The order matters: the scene comes first, then a complete rig, then the task that copies the
  // rig's references. The single frame at the end lets the result screen start before a tile is
  // met.
  MachineRig set_up_task() {
    const TileCase& c = GetParam();
    build_road_scene(c.level);
    MachineRig rig = make_rig(c.min, c.max, c.start);
    c.attach(rig);
    step(1, task_testing::kFrame);
    return rig;
  }

  // Guards against a task writing another stage's flag. When the case has no flag, no key is
  // exempt.
  void expect_no_stage_flags_but(std::string_view allowed) {
    for (std::string_view key :
         {keys::Road, keys::Truck_Road, keys::Clean_Road, keys::Clean_Road_, keys::Water_Road,
          keys::Water_Road_, keys::Roller_Road, keys::Roller_Road_, keys::Black_Road}) {
      if (key != allowed) {
        EXPECT_EQ(stored(key), 0) << key;
      }
    }
  }
};

TEST_P(TileCountTest, LastTileFinishesTheTaskAndWritesItsFlagOnTime) {
  const TileCase& c = GetParam();
  MachineRig rig = set_up_task();
  // A slider that starts at its maximum has no room to rise, so max - start is 0 and the expected
  // step becomes -2.
  const float step_size = (c.max - c.start) > 0.0f ? 2.0f : -2.0f;
  double last_contact = 0.0;
  for (int i = 0; i < c.tiles; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    engine::Object& tile = road_tile(i);
    last_contact = meet(*rig.machine, tile);
    // After the third tile, for example, the slider reads 0 + 2 * 3 = 6 or 26 - 2 * 3 = 20.
    EXPECT_FLOAT_EQ(rig.slider->value(), c.start + step_size * static_cast<float>(i + 1));
    EXPECT_EQ(tile.get_component<engine::Renderer>()->material().name, c.surface);
    if (i + 1 < c.tiles) {
      EXPECT_FALSE(completed());
      // A case without a flag still needs a real key to read, so Road stands in and must stay 0
      // too.
      EXPECT_EQ(stored(c.flag.empty() ? keys::Road : c.flag), 0);
      // Moving away makes the next meeting a new contact. It is skipped after the last tile
      // because lift() runs physics steps, and the checks below must see the state at the contact
      // itself.
      lift(*rig.machine);
    }
  }

  if (c.flag_at == FlagAt::touch) {
    EXPECT_EQ(stored(c.flag), 1) << "written with the last tile";
  }
  if (c.panel_after == 0.0) {
    EXPECT_TRUE(completed());
  } else {
    // The 0.02 s margin is wider than one 1/64 s frame (0.0156 s), so running up to this time
    // still ends before the panel is due.
    advance_to(last_contact + c.panel_after - 0.02);
    EXPECT_FALSE(completed());
    if (c.flag_at == FlagAt::panel) {
      EXPECT_EQ(stored(c.flag), 0) << "written only with the complete panel";
    }
    advance_to(last_contact + c.panel_after);
    EXPECT_TRUE(completed());
  }
  if (c.flag_at != FlagAt::never) {
    EXPECT_EQ(stored(c.flag), 1);
  }
  // Twenty more seconds give a stray flag, a second completion or extra dust time to show up
  // before the totals are read.
  advance_to(now() + 20.0);
  expect_no_stage_flags_but(c.flag);
  EXPECT_EQ(stored(keys::cash), 1000) << "completed once";
  const auto dust = copies_of("Dust", *rig.dust);
  EXPECT_EQ(dust.size(), c.dust ? static_cast<std::size_t>(c.tiles) : 0u);
}

// The first meeting gives the size of one count, and the second must either add the same amount or
// not begin a contact at all.
TEST_P(TileCountTest, TileMetAgainCountsAgainOnlyWhereItKeepsItsCollider) {
  const TileCase& c = GetParam();
  MachineRig rig = set_up_task();
  engine::Object& tile = road_tile(0);
  meet(*rig.machine, tile);
  const float after_first = rig.slider->value();
  lift(*rig.machine);
  // Uses touch() and not meet(), because finding no contact is a valid result here and must not
  // fail the test.
  const bool met_again = touch(*rig.machine, tile).has_value();
  EXPECT_EQ(met_again, c.counts_again);
  // The change made by the first tile is applied once more: 0, 2, 4 for a rising slider, or 26,
  // 24, 22 for a falling one. Without a second count the value stays at 2 or 24.
  const float expected = c.counts_again ? after_first + (after_first - c.start) : after_first;
  EXPECT_FLOAT_EQ(rig.slider->value(), expected);
}

// clang-format off
const TileCase kTileCases[] = {
  {"Crane_Break",           task_testing::attach_crane_break,        1, 0, 26, 0,  13, false, "ROAD_Break", true,  keys::Road,         FlagAt::touch, 3.0},
  {"Truck_T_Change",        task_testing::attach_truck_t_change,     3, 0, 26, 0,  13, false, "ROAD_Break", true,  keys::Clean_Road,   FlagAt::touch, 3.0},
  {"Mixer_Trigger",         task_testing::attach_mixer_trigger,      7, 0, 26, 0,  13, false, "Mixer_ROAD", false, keys::Clean_Road,   FlagAt::touch, 3.0},
  {"Mixer_Trigger_L15",     task_testing::attach_mixer_trigger,     15, 0, 26, 0,  11, false, "Roller_M",   false, keys::Clean_Road_,  FlagAt::panel, 11.0},
  {"Water_On",              task_testing::attach_water_on,           6, 0, 26, 0,  13, false, "Water_M",    false, keys::Water_Road,   FlagAt::panel, 0.5},
  {"Water_On_L14",          task_testing::attach_water_on,          14, 0, 26, 0,  11, false, "Water_M",    false, keys::Water_Road_,  FlagAt::panel, 11.0},
  {"Roller_Trigger_L9",     task_testing::attach_roller_trigger_l9,  9, 0, 26, 0,  13, false, "Roller_M",   false, keys::Black_Road,   FlagAt::panel, 2.0},
  {"Roller_Trigger_L10",    task_testing::attach_roller_trigger_l10, 19, 0, 26, 0, 13, true,  "Roller_M",   false, keys::Black_Road,   FlagAt::panel, 2.0},
  {"Roller_Trigger_L10_L16", task_testing::attach_roller_trigger_l10, 16, 0, 26, 0, 11, true, "Roller_M",   false, {},                 FlagAt::never, 14.5},
  {"Roller_Trigger_L10_L18", task_testing::attach_roller_trigger_l10, 18, 0, 26, 0, 1,  false, "Roller_M",  false, keys::Black_Road,   FlagAt::panel, 2.0},
  {"RollerTrigger",         task_testing::attach_roller_trigger,     4, 0, 26, 26, 13, true,  "Roller_M",   true,  keys::Roller_Road,  FlagAt::panel, 0.0},
  {"RollerTrigger_L13",     task_testing::attach_roller_trigger,    13, 0, 26, 26, 13, true,  "Roller_M",   true,  keys::Roller_Road_, FlagAt::touch, 11.0},
  {"DumperDustCreate",      task_testing::attach_dumper_dust_create, 2, 0, 26, 26, 13, false, "ROAD",       true,  keys::Truck_Road,   FlagAt::touch, 2.0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Machines, TileCountTest, testing::ValuesIn(kTileCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
