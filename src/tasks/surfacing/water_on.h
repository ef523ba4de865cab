#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/material.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/slider.h"

namespace engine {
class Collider;
class Object;
class Registry;
}  // namespace engine

/// On the water truck: every road tile it sprays takes `Water_M` and counts
/// the slider up by 2, once per tile; 26 wins the level and writes
/// "Water_Road". Level 14 needs 22 and ends with a cinematic that writes
/// "Water_Road_".
class Water_On : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Ref<engine::Slider> Water_Slidr;
  engine::Material Water_M;
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Water_Particles;  // the water spray
  ObjectRef Camera;

 private:
  int levelno = 0;  // "level" at scene start

 public:
  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_water_on(engine::Registry& r);

  engine::Sequence Delay_Water();
  engine::Sequence Level_15_End_aniamtion_();  // level 14, 11 s
};

void register_water_on(engine::Registry& r);
