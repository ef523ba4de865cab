#pragma once

namespace engine {

class Registry;

/// Registers Vehicle, DrivingCamera, CameraFollow, ShowcaseOrbit,
/// DrivingControls, MobileControlSelector and Autopilot.
void register_vehicle_types(Registry& registry);

}  // namespace engine
