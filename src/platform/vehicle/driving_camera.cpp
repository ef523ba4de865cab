/*
 * Registers the driving camera as a component and exposes its vehicle reference as the field
 * "target".
 */
#include "platform/vehicle/driving_camera.h"

#include "platform/core/registry/registry.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

void register_driving_camera(Registry& registry) {
  registry.component<DrivingCamera>("DrivingCamera").field("target", &DrivingCamera::target_);
}

}  // namespace engine
