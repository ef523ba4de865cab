#include "platform/media/particle_effect.h"

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other),
      play_on_awake_(other.play_on_awake_),
      loop_(other.loop_),
      duration_(other.duration_) {}

void ParticleEffect::play() {
  ++play_count_;
  if (!is_live()) {
    log().debug(describe() + ": play ignored, the effect is not live");
    return;
  }
  playing_ = true;
  started_at_ = world().time().time();
}

bool ParticleEffect::is_playing() const {
  if (!playing_) {
    return false;
  }
  // Worked out when asked, so a running effect needs no frame hook.
  return loop_ || duration_ <= 0.0f ||
         world().time().time() - started_at_ < static_cast<double>(duration_);
}

void ParticleEffect::on_enabled() {
  if (!awoken_) {
    awoken_ = true;
    if (play_on_awake_) {
      play();
    }
  }
}

void register_particle_effect(Registry& registry) {
  registry.component<ParticleEffect>("ParticleSystem")
      .field("playOnAwake", &ParticleEffect::play_on_awake_)
      .field("loop", &ParticleEffect::loop_)
      .field("duration", &ParticleEffect::duration_)
      .handler("Play", &ParticleEffect::play)
      .handler("Stop", &ParticleEffect::stop);
}

}  // namespace engine
