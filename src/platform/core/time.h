#pragma once

#include <cstdint>

namespace engine {

/// Game time. Scaled time is real time times the time scale; at a scale of 0
/// nothing that counts scaled time moves.
class Time {
 public:
  /// Length of one physics step, in scaled seconds.
  static constexpr float kPhysicsStep = 0.02f;
  /// The fastest the game may run. Beyond some scale a frame's scaled seconds
  /// overflow to infinity and every time derived from them turns to NaN; a
  /// hundred times real time is far more than any test or player needs.
  static constexpr float kMaxTimeScale = 100.0f;

  float time_scale() const { return time_scale_; }
  /// Scales that are negative, not finite or above kMaxTimeScale are refused
  /// (returns false) and the scale stays as it was.
  bool set_time_scale(float scale);

  /// Scaled seconds since the world started, at the start of this frame.
  double time() const { return time_; }
  /// Real seconds since the world started.
  double real_time() const { return real_time_; }
  /// Scaled seconds of this frame; the physics step inside physics-step hooks.
  float delta_time() const { return in_physics_step_ ? kPhysicsStep : delta_time_; }
  /// Real seconds of this frame.
  float unscaled_delta_time() const { return unscaled_delta_time_; }
  std::int64_t frame_count() const { return frame_count_; }
  bool in_physics_step() const { return in_physics_step_; }

 private:
  friend class World;

  float time_scale_ = 1.0f;
  double time_ = 0.0;
  double real_time_ = 0.0;
  float delta_time_ = 0.0f;
  float unscaled_delta_time_ = 0.0f;
  double physics_accumulator_ = 0.0;
  std::int64_t frame_count_ = 0;
  bool in_physics_step_ = false;
};

}  // namespace engine
