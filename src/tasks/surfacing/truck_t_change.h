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

/// On the truck that clears broken road: every road tile it meets takes
/// `ROAD_Break`, grows the mud pile and counts the slider up by 2, once per
/// tile; 26 wins the level and writes "Clean_Road".
class Truck_T_Change : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  engine::Material ROAD_Break;
  engine::Ref<engine::Slider> Complete_Road;  // counted up to 26
  engine::Ref<engine::AudioSource> Dust_Sound;
  ObjectRef Dust_PArticle;  // dust template spawned at each tile
  ObjectRef Crane_Cam;      // close camera
  ObjectRef Rcc_Cam;        // driving camera
  ObjectRef Mud_Obj;        // the mud pile that grows with every tile

  void on_trigger_begin(engine::Collider& other) override;
  void on_trigger_persist(engine::Collider& other) override;
  void on_trigger_end(engine::Collider& other) override;

 private:
  friend void register_truck_t_change(engine::Registry& r);

  engine::Sequence Delay_Complete_Call();
};

void register_truck_t_change(engine::Registry& r);
