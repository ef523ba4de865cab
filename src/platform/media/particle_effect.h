#pragma once

#include "platform/core/component.h"

namespace engine {

class Registry;

/// A particle effect. A non-looping effect with a duration stops by itself
/// once that much scaled time has passed; disabling it stops it.
class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  /// Copies the fields; the copy starts stopped.
  ParticleEffect(const ParticleEffect& other);

  bool play_on_awake() const { return play_on_awake_; }
  bool loop() const { return loop_; }
  /// Scaled seconds of one run.
  float duration() const { return duration_; }

  /// Starts from the beginning; counted even when not live, but only a live
  /// effect starts playing.
  void play();
  void stop() { playing_ = false; }
  bool is_playing() const;
  /// Times play() was called.
  int play_count() const { return play_count_; }

  void on_enabled() override;
  void on_disabled() override { stop(); }

 private:
  friend void register_particle_effect(Registry& registry);

  bool play_on_awake_ = true;  // "playOnAwake"
  bool loop_ = true;           // "loop"
  float duration_ = 5.0f;      // "duration"

  bool playing_ = false;
  bool awoken_ = false;
  int play_count_ = 0;
  double started_at_ = 0.0;  // scaled seconds
};

void register_particle_effect(Registry& registry);

}  // namespace engine
