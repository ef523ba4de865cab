#include "platform/vehicle/sound/impact_sound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/scene_search.h"

namespace engine {

namespace {

// Bodies settle onto the ground when a scene starts; that is not a hit.
constexpr float kSettleSeconds = 1.0f;
// One thud for one hit, not one for each step of a scrape.
constexpr float kBetweenThuds = 0.3f;

}  // namespace

Rigidbody* ImpactSound::find_body() {
  return chosen_or_up(body_, object());
}

void ImpactSound::on_physics_step() {
  Rigidbody* body = find_body();
  if (body == nullptr || !body->is_live() || body->kinematic()) {
    seen_ = 0;  // a body moved by hand jumps without hitting anything
    return;
  }
  const float step = world().time().delta_time();
  const Vec3 velocity = body->velocity();
  if (seen_ == 0) {
    quiet_ = std::max(quiet_, kSettleSeconds);
  }
  // The jump against the oldest velocity kept, gravity's share taken out.
  const Vec3 oldest = velocities_[0];
  const bool full = seen_ >= kWindowSteps;
  std::rotate(velocities_.begin(), velocities_.begin() + 1, velocities_.end());
  velocities_.back() = velocity;
  if (!full) {
    // Until the window fills, every slot ahead of the first velocity holds it.
    if (seen_ == 0) {
      velocities_.fill(velocity);
    }
    ++seen_;
    quiet_ = std::max(0.0f, quiet_ - step);
    return;
  }
  const auto* physics = world().find_service<Physics>();
  const Vec3 gravity = physics != nullptr ? physics->gravity() : Vec3(0.0f);
  const float jump =
      glm::length(velocity - oldest - gravity * (step * static_cast<float>(kWindowSteps)));
  quiet_ = std::max(0.0f, quiet_ - step);
  if (quiet_ > 0.0f || jump < least_jump_) {
    return;
  }
  const float impulse = body->mass() * jump;
  if (impulse < least_impulse_) {
    return;
  }
  last_impulse_ = impulse;
  quiet_ = kBetweenThuds;
  if (AudioSource* thud = thud_.get(); thud != nullptr && thud->is_live()) {
    const float span = std::max(1.0f, full_impulse_ - least_impulse_);
    thud->set_volume(0.25f + 0.75f * std::clamp((impulse - least_impulse_) / span, 0.0f, 1.0f));
    thud->set_pitch(std::clamp(1.2f - 0.4f * impulse / std::max(1.0f, full_impulse_), 0.7f, 1.2f));
    thud->play();
  }
}

void ImpactSound::on_disabled() {
  seen_ = 0;
}

void register_impact_sound(Registry& registry) {
  registry.component<ImpactSound>("ImpactSound")
      .field("body", &ImpactSound::body_)
      .field("thud", &ImpactSound::thud_)
      .field("leastImpulse", &ImpactSound::least_impulse_)
      .field("fullImpulse", &ImpactSound::full_impulse_)
      .field("leastJump", &ImpactSound::least_jump_)
      .property("lastImpulse", &ImpactSound::last_impulse);
}

}  // namespace engine
