#pragma once

/// Hold-to-move parts step a fixed amount per frame, not scaled by the frame
/// time, so a part moves faster at a higher frame rate.
namespace hold_step {

/// Every step is a multiple of each component's private `directionZ`.
inline constexpr float kDirectionZ = 0.2f;

/// Metres per frame along an own axis: 0.02.
inline float translation(float directionZ) {
  return directionZ * 0.1f;
}
/// Degrees per frame about an own axis: 0.4.
inline float rotation(float directionZ) {
  return directionZ * 2.0f;
}

}  // namespace hold_step
