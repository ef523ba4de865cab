/*
 * Turns button flags or a wheel angle into throttle, steering and brake for one vehicle. Handlers
 * only store state; on_frame reads it, works out the steering, looks up the vehicle and sends the
 * input. The vehicle last fed is remembered so that it can be sent zeros when the target changes
 * or the controls are disabled.
 */
#include "platform/vehicle/driving_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/number_format.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {
// Below this forward speed the brake button reverses instead of braking.
constexpr float kReverseBelowKmh = 1.0f;
}  // namespace

void DrivingControls::set_wheel_angle(float degrees) {
  // NaN would pass through the clamp below and reach the steering, so it is refused here.
  if (!std::isfinite(degrees)) {
    log().error(describe() + ": wheel angle must be a number; left at " +
                format_number(wheel_angle_));
    return;
  }
  wheel_angle_ = std::clamp(degrees, -wheel_range_, wheel_range_);
}

void DrivingControls::release_all() {
  gas_ = brake_ = left_ = right_ = false;
  wheel_angle_ = 0.0f;
}

void DrivingControls::set_control_type(int type) {
  if (type != kTouchButtons && type != kSteeringWheel) {
    log().error(describe() + ": control type " + std::to_string(type) +
                " is neither 0 (touch buttons) nor 2 (steering wheel); kept " +
                std::to_string(control_type_));
    return;
  }
  control_type_ = type;
}

Vehicle* DrivingControls::vehicle() {
  DrivingCamera* camera = camera_.get();
  // A chosen camera wins over a searched one, but a camera without a target falls through to the
  // first vehicle. Both search results are cached and looked up again only once their reference is
  // empty.
  if (camera == nullptr) {
    if (!found_camera_) {
      found_camera_ = find_first_in_scenes<DrivingCamera>(world());
    }
    camera = found_camera_.get();
  }
  if (camera != nullptr && camera->target()) {
    return camera->target().get();
  }
  if (!found_vehicle_) {
    found_vehicle_ = find_first_vehicle(world());
  }
  return found_vehicle_.get();
}

void DrivingControls::on_frame() {
  const float dt = world().time().delta_time();
  if (control_type_ == kSteeringWheel) {
    steer_ = wheel_range_ > 0.0f ? std::clamp(wheel_angle_ / wheel_range_, -1.0f, 1.0f) : 0.0f;
  } else {
    // Left and right held together cancel out to 0.
    const float wanted = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    // The range from -1 to 1 is 2 wide, so a step of 2 reaches any position in one frame when no
    // steering speed is set.
    const float step = steer_speed_ > 0.0f ? steer_speed_ * dt : 2.0f;
    steer_ = wanted > steer_ ? std::min(wanted, steer_ + step) : std::max(wanted, steer_ - step);
  }
  const bool neutral = !gas_ && !brake_ && steer_ == 0.0f;
  // The first neutral frame is still sent, which clears the earlier input; the ones after it are
  // skipped.
  if (neutral && fed_neutral_) {
    return;  // nothing new to say; the vehicle may be driven by something else
  }
  Vehicle* target = vehicle();
  // This must come before fed_ is overwritten, as nothing later would send zeros to the vehicle
  // left behind.
  if (Vehicle* previous = fed_.get(); previous != nullptr && previous != target) {
    previous->set_input(0.0f, 0.0f, 0.0f);
  }
  fed_ = target;
  fed_neutral_ = neutral;
  if (target == nullptr) {
    return;
  }
  float throttle = gas_ ? 1.0f : 0.0f;
  float brake = 0.0f;
  if (brake_) {
    // At 30 km/h the brake overrides the gas. At a standstill the brake alone gives throttle -1,
    // but with the gas also held throttle stays 1.
    if (target->speed_kmh() > kReverseBelowKmh) {
      brake = 1.0f;
      throttle = 0.0f;
    } else if (!gas_) {
      throttle = -1.0f;
    }
  }
  target->set_input(throttle, steer_, brake);
}

void DrivingControls::on_disabled() {
  release_all();
  steer_ = 0.0f;
  // Zeros are sent here because the reset state counts as neutral already sent, so a later idle
  // on_frame would return without sending them.
  if (Vehicle* previous = fed_.get()) {
    previous->set_input(0.0f, 0.0f, 0.0f);
  }
  fed_ = nullptr;
  fed_neutral_ = true;
}

void register_driving_controls(Registry& registry) {
  registry.component<DrivingControls>("DrivingControls")
      .field("camera", &DrivingControls::camera_)
      .field("wheelRange", &DrivingControls::wheel_range_)
      .field("steerSpeed", &DrivingControls::steer_speed_)
      .handler("GasDown", &DrivingControls::gas_down)
      .handler("GasUp", &DrivingControls::gas_up)
      .handler("BrakeDown", &DrivingControls::brake_down)
      .handler("BrakeUp", &DrivingControls::brake_up)
      .handler("LeftDown", &DrivingControls::left_down)
      .handler("LeftUp", &DrivingControls::left_up)
      .handler("RightDown", &DrivingControls::right_down)
      .handler("RightUp", &DrivingControls::right_up)
      .handler("SetWheelAngle", &DrivingControls::set_wheel_angle)
      .handler("ReleaseAll", &DrivingControls::release_all);
}

}  // namespace engine
