#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

namespace task_testing {

/// What a road machine's task needs from the scene, built by the test.
struct MachineRig {
  engine::Object* machine = nullptr;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Object> dust;  // dust template
  engine::Ref<engine::Object> close_cam;
  engine::Ref<engine::Object> driving_cam;
  engine::Ref<engine::Object> extra;  // Mud_Obj, Water_Particles or Materail__
};

/// Puts one surfacing task on the rig's machine, wired to the rig.
using AttachTask = engine::Component& (*)(const MachineRig& rig);

engine::Component& attach_crane_break(const MachineRig& rig);
engine::Component& attach_truck_t_change(const MachineRig& rig);
engine::Component& attach_mixer_trigger(const MachineRig& rig);
engine::Component& attach_water_on(const MachineRig& rig);
engine::Component& attach_roller_trigger(const MachineRig& rig);
engine::Component& attach_roller_trigger_l9(const MachineRig& rig);
engine::Component& attach_roller_trigger_l10(const MachineRig& rig);
engine::Component& attach_dumper_dust_create(const MachineRig& rig);

}  // namespace task_testing
