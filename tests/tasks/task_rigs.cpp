/*
 * Each function adds one task component to the rig's machine and copies the rig's references into
 * that component's fields, so one MachineRig can serve tests of different machines. All share the
 * AttachTask signature, which lets a test table hold them as plain values. The rig must be filled
 * in before the call, because its references are copied at that moment. The one-name lists are the
 * road surfaces, and the tile tests look for those names on a tile's material after contact.
 */
#include "task_rigs.h"

#include "tasks/excavation/dumper_dust_create.h"
#include "tasks/stone/crane_break.h"
#include "tasks/surfacing/mixer_trigger.h"
#include "tasks/surfacing/roller_trigger.h"
#include "tasks/surfacing/roller_trigger_l10.h"
#include "tasks/surfacing/roller_trigger_l9.h"
#include "tasks/surfacing/truck_t_change.h"
#include "tasks/surfacing/water_on.h"

namespace task_testing {

engine::Component& attach_crane_break(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Crane_Break>();
  task.ROAD_Break = {"ROAD_Break"};
  task.Complete_Road = rig.slider;
  task.Dust_Sound = rig.sound;
  task.Dust_PArticle = rig.dust;
  task.Crane_Cam = rig.close_cam;
  task.Rcc_Cam = rig.driving_cam;
  return task;
}

engine::Component& attach_truck_t_change(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Truck_T_Change>();
  task.ROAD_Break = {"ROAD_Break"};
  task.Complete_Road = rig.slider;
  task.Dust_Sound = rig.sound;
  task.Dust_PArticle = rig.dust;
  task.Crane_Cam = rig.close_cam;
  task.Rcc_Cam = rig.driving_cam;
  // Of the rig's objects, `extra` is the one whose field differs from task to task; here it is the
  // mud.
  task.Mud_Obj = rig.extra;
  return task;
}

// Both surfaces are needed: the tile tests expect "Mixer_ROAD" at level 7 and "Roller_M" at level
// 15. No dust template is wired, in line with the zero dust copies expected there.
engine::Component& attach_mixer_trigger(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Mixer_Trigger>();
  task.Mixer_ROAD = {"Mixer_ROAD"};
  task.Complete_Road = rig.slider;
  task.Dust_Sound = rig.sound;
  task.Roller_M = {"Roller_M"};
  task.Materail__ = rig.extra;
  return task;
}

engine::Component& attach_water_on(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Water_On>();
  task.Water_Slidr = rig.slider;
  task.Water_M = {"Water_M"};
  task.Dust_Sound = rig.sound;
  task.Water_Particles = rig.extra;
  return task;
}

// The only one of the three roller tasks here that is given the dust template.
engine::Component& attach_roller_trigger(const MachineRig& rig) {
  auto& task = rig.machine->add_component<RollerTrigger>();
  task.Roller_Slidr = rig.slider;
  task.Roller_M = {"Roller_M"};
  task.Dust_Sound = rig.sound;
  task.Dust_PArticle = rig.dust;
  task.Roller_Cam = rig.close_cam;
  task.Rcc_Cam = rig.driving_cam;
  return task;
}

engine::Component& attach_roller_trigger_l9(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Roller_Trigger_L9>();
  task.Roller_Slidr = rig.slider;
  task.Roller_M = {"Roller_M"};
  task.Dust_Sound = rig.sound;
  task.Roller_Cam = rig.close_cam;
  task.Rcc_Cam = rig.driving_cam;
  return task;
}

// Wired exactly like the L9 roller, so differences between their test results come from the
// component or the level.
engine::Component& attach_roller_trigger_l10(const MachineRig& rig) {
  auto& task = rig.machine->add_component<Roller_Trigger_L10>();
  task.Roller_Slidr = rig.slider;
  task.Roller_M = {"Roller_M"};
  task.Dust_Sound = rig.sound;
  task.Roller_Cam = rig.close_cam;
  task.Rcc_Cam = rig.driving_cam;
  return task;
}

engine::Component& attach_dumper_dust_create(const MachineRig& rig) {
  auto& task = rig.machine->add_component<DumperDustCreate>();
  task.ROAD = {"ROAD"};
  task.Complete_Road = rig.slider;
  task.Dust_Sound = rig.sound;
  task.Dust_PArticle = rig.dust;
  return task;
}

}  // namespace task_testing
