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

/// On the black-top roller of the second mode: every road tile takes
/// `Roller_M` and counts the slider up by 2, again on every new contact (at
/// level 18 the tile disappears instead). 26 wins the level and writes
/// "Black_Road"; level 16 needs 22 and ends with a cinematic and no flag;
/// level 18 needs 2.
class Roller_Trigger_L10 : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Ref<engine::Slider> Roller_Slidr;
  engine::Material Roller_M;
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Roller_Cam;  // close camera
  ObjectRef Rcc_Cam;     // driving camera

 private:
  int levelno = 0;  // "level" at scene start

 public:
  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_roller_trigger_l10(engine::Registry& r);

  engine::Sequence Delay_Level_Complete();
  engine::Sequence Level_17_End_Animation___();  // level 16, 14.5 s
};

void register_roller_trigger_l10(engine::Registry& r);
