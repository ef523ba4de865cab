#pragma once

namespace engine {

/// Kilometres per hour in one metre per second.
inline constexpr float kKmhPerMps = 3.6f;

/// How far above a vehicle's origin its cameras aim, in metres: at the cab,
/// not the wheels.
inline constexpr float kCameraAimAboveVehicle = 1.0f;

}  // namespace engine
