#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class AudioSource;
class Registry;
class Rigidbody;

/// A thud when the body it watches hits something: a contact's impulse
/// shows as a jump of the body's velocity within a tenth of a second (a
/// wheel's spring takes a few steps to stop a fall), far more than the
/// engine, the brakes or gravity give it. The thud's level follows
/// the impulse (mass times the jump), from `leastImpulse` up to full at
/// `fullImpulse`.
class ImpactSound : public Component {
 public:
  /// The last impulse heard, newton seconds; 0 before any.
  float last_impulse() const { return last_impulse_; }

  void on_physics_step() override;
  void on_disabled() override;

 private:
  friend void register_impact_sound(Registry& registry);

  Rigidbody* find_body();

  Ref<Rigidbody> body_;            // "body"; empty: the nearest Rigidbody up from this object
  Ref<AudioSource> thud_;          // "thud"
  float least_impulse_ = 4000.0f;  // "leastImpulse", N s
  float full_impulse_ = 40000.0f;  // "fullImpulse", N s
  float least_jump_ = 1.5f;        // "leastJump", m/s within a tenth of a second

  static constexpr int kWindowSteps = 6;         // a tenth of a second of physics steps
  std::array<Vec3, kWindowSteps> velocities_{};  // the last steps', oldest first
  int seen_ = 0;                                 // steps seen, up to kWindowSteps
  float quiet_ = 0.0f;                           // seconds before another thud may sound
  float last_impulse_ = 0.0f;
};

void register_impact_sound(Registry& registry);

}  // namespace engine
