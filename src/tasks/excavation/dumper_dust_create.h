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

/// On the dumper's load: every road tile it meets takes the `ROAD` surface
/// and counts the slider down by 2 (once per tile); the level is won when the
/// slider reaches its minimum, which writes "Truck_Road".
class DumperDustCreate : public engine::Component {
 public:
  engine::Material ROAD;                      // given to each road tile
  engine::Ref<engine::Slider> Complete_Road;  // counted down to its minimum
  engine::Ref<engine::AudioSource> Dust_Sound;
  engine::Ref<engine::Object> Dust_PArticle;  // dust template spawned at each tile

  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;

 private:
  friend void register_dumper_dust_create(engine::Registry& r);

  engine::Sequence Delay_Late_Finish();
  bool at_minimum(float value) const;
};

void register_dumper_dust_create(engine::Registry& r);
