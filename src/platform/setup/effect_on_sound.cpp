/*
 * Polls a sound's play count each frame and runs a particle effect until `seconds` have passed
 * since the count last changed. The count noted at start is the baseline. Without an effect or a
 * sound, a frame does nothing.
 */
#include "platform/setup/effect_on_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/media/particle_effect.h"

namespace engine {

void EffectOnSound::on_started() {
  // Plays from before this start (a sound played on awake) are not pours.
  if (const AudioSource* source = sound.get()) {
    plays_seen_ = source->play_count();
  }
}

void EffectOnSound::on_frame() {
  auto* effect = object().get_component<ParticleEffect>();
  const AudioSource* source = sound.get();
  if (effect == nullptr || source == nullptr) {
    return;
  }
  const double now = world().time().time();
  // A new play restarts the timer even while the effect runs: with `seconds` at 1.5, plays at 10.0
  // and 11.0 end at the first frame from 12.5 on.
  if (source->play_count() != plays_seen_) {
    plays_seen_ = source->play_count();
    started_at_ = now;
    if (!effect->is_playing()) {
      effect->play();
    }
  } else if (effect->is_playing() && now - started_at_ >= seconds) {
    effect->stop();
  }
}

void register_effect_on_sound(Registry& registry) {
  registry.component<EffectOnSound>("EffectOnSound")
      .field("sound", &EffectOnSound::sound)
      .field("seconds", &EffectOnSound::seconds);
}

}  // namespace engine
