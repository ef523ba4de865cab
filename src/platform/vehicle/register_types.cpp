/*
 * Calls the registration function of each vehicle component in turn, so that one call adds the
 * vehicle, camera, control, autopilot and sound types to a registry. Names and fields are set in
 * those functions; a new component type needs its own call in this list.
 */
#include "platform/vehicle/register_types.h"

#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/camera_follow.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "platform/vehicle/showcase_orbit.h"
#include "platform/vehicle/sound/engine_sound.h"
#include "platform/vehicle/sound/impact_sound.h"
#include "platform/vehicle/sound/tyre_sound.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

void register_vehicle_types(Registry& registry) {
  register_vehicle(registry);
  register_driving_camera(registry);
  register_camera_follow(registry);
  register_showcase_orbit(registry);
  register_driving_controls(registry);
  register_mobile_control_selector(registry);
  register_autopilot(registry);
  register_engine_sound(registry);
  register_tyre_sound(registry);
  register_impact_sound(registry);
}

}  // namespace engine
