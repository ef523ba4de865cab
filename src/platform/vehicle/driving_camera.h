#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Registry;
class Vehicle;

/// The driving camera: names the vehicle being driven. Its follow and
/// showcase behaviours sit beside it on the same object.
class DrivingCamera : public Component {
 public:
  const Ref<Vehicle>& target() const { return target_; }
  void set_target(Ref<Vehicle> vehicle) { target_ = vehicle; }

 private:
  friend void register_driving_camera(Registry& registry);

  Ref<Vehicle> target_;  // "target"
};

void register_driving_camera(Registry& registry);

}  // namespace engine
