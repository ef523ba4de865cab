#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Collider;
class Object;
class Registry;
}  // namespace engine

/// On an excavator's bucket: it picks up sand on a "PickSand" marker and
/// empties it into the truck on a "C_Start" marker, which wins the level
/// (through an end cinematic at levels 12 and 17).
class Bucket_Trigger : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  ObjectRef Sand_M;      // the load in the bucket
  ObjectRef Truck_Sand;  // the load in the truck body
  ObjectRef Container_Start;
  engine::Ref<engine::AudioSource> Dust_S;
  ObjectRef Roatating_Bucket;  // its animator has the boolean "Rotate_Bucket"

 private:
  int levelno = 0;  // "level" at scene start

 public:
  void on_started() override;
  void on_trigger_begin(engine::Collider& other) override;

 private:
  friend void register_bucket_trigger(engine::Registry& r);

  engine::Sequence Delay_Com_Start();
  engine::Sequence Level_13_end_Aniamtion__();  // levels 12 and 17, 24 s
  void set_bucket_rotating(bool rotating);
};

void register_bucket_trigger(engine::Registry& r);
