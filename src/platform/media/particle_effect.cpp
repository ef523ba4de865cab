/*
 * Runs an effect from a flag and a start time on the world's scaled clock, without counting
 * frames. play() stamps the time, and is_playing() compares it with the duration when asked. The
 * first enabling may call play() by itself, and disabling clears the flag. Kinds travel to and
 * from scene data as names from one table.
 */
#include "platform/media/particle_effect.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {

// Both lookups read this table; a kind without an entry would be written as "dust".
constexpr std::pair<ParticleKind, std::string_view> kKindNames[] = {
    {ParticleKind::dust, "dust"},
    {ParticleKind::water, "water"},
    {ParticleKind::concrete, "concrete"},
};

}  // namespace

std::string_view particle_kind_name(ParticleKind kind) {
  for (const auto& [known, name] : kKindNames) {
    if (known == kind) {
      return name;
    }
  }
  return "dust";
}

std::optional<ParticleKind> particle_kind_from_name(std::string_view name) {
  for (const auto& [kind, known] : kKindNames) {
    if (known == name) {
      return kind;
    }
  }
  return std::nullopt;
}

void FieldTraits<ParticleKind>::from_value(const Value& v, ParticleKind& out) {
  const auto* name = v.get_if<std::string>();
  const std::optional<ParticleKind> kind =
      name != nullptr ? particle_kind_from_name(*name) : std::nullopt;
  if (!kind) {
    throw_field_error("expects a particle kind (\"dust\", \"water\" or \"concrete\")");
  }
  // Reached only for a known name, so a refused value leaves the old kind in place.
  out = *kind;
}

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other),
      play_on_awake_(other.play_on_awake_),
      loop_(other.loop_),
      duration_(other.duration_),
      kind_(other.kind_) {}

void ParticleEffect::play() {
  ++play_count_;
  if (!is_live()) {
    log().debug(describe() + ": play ignored, the effect is not live");
    return;
  }
  playing_ = true;
  // Playing again during a run restarts it, because the start time is overwritten.
  started_at_ = world().time().time();
}

bool ParticleEffect::is_playing() const {
  // With a start at 12 and a duration of 5, the answer turns false at 17. A duration of 0 or less
  // never runs out.
  if (!playing_) {
    return false;
  }
  // Worked out when asked, so a running effect needs no frame hook.
  return loop_ || duration_ <= 0.0f ||
         world().time().time() - started_at_ < static_cast<double>(duration_);
}

float ParticleEffect::seconds_playing() const {
  return static_cast<float>(world().time().time() - started_at_);
}

void ParticleEffect::on_enabled() {
  // Only the first enabling can start the effect; after a later disable and enable it stays
  // stopped until play() is called.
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
      .field("kind", &ParticleEffect::kind_)
      .handler("Play", &ParticleEffect::play)
      .handler("Stop", &ParticleEffect::stop);
}

}  // namespace engine
