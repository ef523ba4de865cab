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

/// On the concrete mixer truck: every road tile it pours onto takes
/// `Mixer_ROAD` and counts the slider up by 2, once per tile; 26 wins the
/// level and writes "Clean_Road". At level 15 the tiles take `Roller_M`, 22
/// ends the level with a cinematic, and "Clean_Road_" is written.
class Mixer_Trigger : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  /// The first mixer task of the scene; nothing reads it.
  static inline engine::Ref<Mixer_Trigger> __instance;

  engine::Material Mixer_ROAD;
  engine::Ref<engine::Slider> Complete_Road;
  engine::Ref<engine::AudioSource> Dust_Sound;
  engine::Material Roller_M;  // the surface at level 15

 private:
  int levelno = 0;  // "level" at scene start

 public:
  ObjectRef Camera;
  ObjectRef Materail__;  // the load shown at level 15

  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;

 private:
  friend void register_mixer_trigger(engine::Registry& r);

  engine::Sequence Delay_Complete_Call();
  engine::Sequence Level_16_end_Animation_();  // level 15, 11 s
};

void register_mixer_trigger(engine::Registry& r);
