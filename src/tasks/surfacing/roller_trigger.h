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

/// On a road roller: every road tile it rolls onto takes `Roller_M` and
/// counts the slider down by 2, again on every new contact; the slider's
/// minimum wins the level (through an end cinematic at level 13) and writes
/// "Roller_Road" ("Roller_Road_" at level 13).
class RollerTrigger : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Ref<engine::Slider> Roller_Slidr;  // counted down to its minimum
  engine::Material Roller_M;
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Dust_PArticle;  // dust template spawned at each tile
  ObjectRef Roller_Cam;     // close camera
  ObjectRef Rcc_Cam;        // driving camera

 private:
  int levelno = 0;  // "level" at scene start

 public:
  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_roller_trigger(engine::Registry& r);

  engine::Sequence Level_14_End_Animation___();  // level 13, 11 s
};

void register_roller_trigger(engine::Registry& r);
