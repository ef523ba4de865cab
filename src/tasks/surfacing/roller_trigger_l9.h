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

/// On the road roller that rolls the black top: every road tile takes
/// `Roller_M` and counts the slider up by 2, once per tile; 26 wins the level
/// and writes "Black_Road".
class Roller_Trigger_L9 : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Ref<engine::Slider> Roller_Slidr;  // counted up to 26
  engine::Material Roller_M;
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Roller_Cam;  // close camera
  ObjectRef Rcc_Cam;     // driving camera

  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_roller_trigger_l9(engine::Registry& r);

  engine::Sequence Delay_Level_Complete();
};

void register_roller_trigger_l9(engine::Registry& r);
