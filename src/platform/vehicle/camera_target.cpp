/*
 * Finds what a camera behaviour should look at by going from its object's DrivingCamera to the
 * targeted vehicle's object, returning null if either is absent.
 */
#include "platform/vehicle/camera_target.h"

#include "platform/core/object.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

Object* driving_camera_target(const Component& behaviour) {
  const auto* camera = behaviour.object().get_component<DrivingCamera>();
  if (camera == nullptr) {
    return nullptr;
  }
  Vehicle* vehicle = camera->target().get();
  return vehicle != nullptr ? &vehicle->object() : nullptr;
}

}  // namespace engine
