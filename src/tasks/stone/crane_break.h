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

/// On the crane's breaker: every road tile it meets breaks (`ROAD_Break`)
/// and counts the slider up by 2, once per tile; 26 wins the level and
/// writes "Road". Cracks it touches disappear.
class Crane_Break : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Material ROAD_Break;
  engine::Ref<engine::Slider> Complete_Road;  // counted up to 26
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Dust_PArticle;  // dust template spawned above each tile
  ObjectRef Crane_Cam;      // close camera
  ObjectRef Rcc_Cam;        // driving camera

  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_crane_break(engine::Registry& r);

  engine::Sequence Delay_Complete_Call();
};

void register_crane_break(engine::Registry& r);
