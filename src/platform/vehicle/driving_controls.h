#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class DrivingCamera;
class Registry;
class Vehicle;

/// The on-screen driving controls: touch buttons (gas, brake, left, right,
/// bound from buttons' press and release lists, or from keys) or a steering
/// wheel. Each frame it feeds the driving camera's target vehicle, or the
/// first vehicle found in the scene. Brake slows a vehicle that rolls
/// forward and reverses one that stands. Hidden controls let go of everything.
class DrivingControls : public Component {
 public:
  static constexpr int kTouchButtons = 0;
  static constexpr int kSteeringWheel = 2;

  void gas_down() { gas_ = true; }
  void gas_up() { gas_ = false; }
  void brake_down() { brake_ = true; }
  void brake_up() { brake_ = false; }
  void left_down() { left_ = true; }
  void left_up() { left_ = false; }
  void right_down() { right_ = true; }
  void right_up() { right_ = false; }
  /// Degrees, clockwise (right) positive; clamped to the wheel's range.
  void set_wheel_angle(float degrees);
  float wheel_angle() const { return wheel_angle_; }
  void release_all();

  /// kTouchButtons or kSteeringWheel: which control steers. Set by the
  /// MobileControlSelector; other values are refused with an error line.
  void set_control_type(int type);
  int control_type() const { return control_type_; }
  /// The steering sent last, -1..1.
  float steer() const { return steer_; }
  /// The vehicle these controls drive now; nullptr when none.
  Vehicle* vehicle();

  void on_frame() override;
  void on_disabled() override;

 private:
  friend void register_driving_controls(Registry& registry);

  Ref<DrivingCamera> camera_;   // "camera"; empty: the first driving camera in the scene
  float wheel_range_ = 270.0f;  // "wheelRange", degrees of wheel at full steering
  float steer_speed_ = 3.0f;    // "steerSpeed", full steering per second from the buttons
  int control_type_ = kTouchButtons;
  bool gas_ = false;
  bool brake_ = false;
  bool left_ = false;
  bool right_ = false;
  float wheel_angle_ = 0.0f;
  float steer_ = 0.0f;
  Ref<DrivingCamera> found_camera_;
  Ref<Vehicle> found_vehicle_;
  Ref<Vehicle> fed_;
  bool fed_neutral_ = true;
};

void register_driving_controls(Registry& registry);

}  // namespace engine
