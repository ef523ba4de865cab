#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class AudioSource;
class ParticleEffect;
class Registry;

/// Shows the particle effect on its object for a moment each time a sound is
/// played: the mixer's concrete pours from the chute while it fills a tile,
/// not all the way down the road. The effect should not play on awake.
class EffectOnSound : public Component {
 public:
  Ref<AudioSource> sound;  // each play of it starts the effect
  float seconds = 1.5f;    // how long the effect shows after the latest play, scaled time

  void on_started() override;
  void on_frame() override;

 private:
  int plays_seen_ = 0;
  double started_at_ = 0.0;
};

void register_effect_on_sound(Registry& registry);

}  // namespace engine
