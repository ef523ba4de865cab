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

/// On the drill rig: every drill target ("JCR_D") it meets is drilled,
/// crumbles to dust and counts 2; reaching 24 plays the end cinematic of
/// level 11 and wins the level.
class JCR_Drill__ : public engine::Component {
  using ObjectRef = engine::Ref<engine::Object>;

 public:
  int Complete_Road = 0;  // drill counter: +2 per target, 24 ends the level
  engine::Ref<engine::AudioSource> Drill_Sound;
  engine::Ref<engine::AudioSource> Stone_Sound;
  ObjectRef Dust_PArticle;  // dust template spawned above each drilled target
  ObjectRef Dust_PArticle_1;

 private:
  ObjectRef newGO;  // the dust copy spawned last

 public:
  ObjectRef Camera;  // close camera shown while drilling
  ObjectRef Spark;

  void on_trigger_begin(engine::Collider& other) override;

 private:
  friend void register_jcr_drill(engine::Registry& r);

  /// The timed sequence "JCR_Drill__" for one target: 3.9 s.
  engine::Sequence drill(ObjectRef target);
  engine::Sequence Delay_Helicpter__();  // 16 s
};

void register_jcr_drill(engine::Registry& r);
