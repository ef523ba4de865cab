#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/physics/fresh_on_copy.h"

namespace engine {

class Registry;
class Rigidbody;
class WheelSet;
struct VehicleRig;

/// A four-wheeled vehicle on a Bullet raycast vehicle. Its chassis is the
/// Rigidbody on the same object (added when missing), shaped by the
/// colliders of the object and its children. The rear wheels drive, the
/// front wheels steer. A frozen (kinematic) chassis stands still.
class Vehicle : public Component {
 public:
  Vehicle();
  Vehicle(const Vehicle& other);  // copies the fields; the copy builds its own wheels
  ~Vehicle() override;

  /// `throttle` -1..1 (below 0 drives backwards), `steer` -1..1 (above 0
  /// turns right), `brake` 0..1. Values are clamped; a value that is not a
  /// number counts as 0, with an error line.
  void set_input(float throttle, float steer, float brake);
  float throttle() const { return throttle_; }
  float steer() const { return steer_; }
  float brake() const { return brake_; }

  /// Signed speed along the vehicle's forward axis, km/h; 0 while not live.
  float speed_kmh() const;
  /// True once the wheels are built on a live chassis.
  bool ready() const;
  /// Wheels whose ray touches the ground, 0..4.
  int wheels_on_ground() const;
  /// The chassis body; nullptr while none.
  Rigidbody* body() const;

  /// Newtons, shared by the driven wheels.
  float engine_force() const { return engine_force_; }
  /// Newtons, shared by all wheels.
  float brake_force() const { return brake_force_; }
  /// Degrees at full steering.
  float max_steer_angle() const { return max_steer_angle_; }
  /// km/h; the engine stops pushing above it.
  float top_speed() const { return top_speed_; }
  /// Kilograms, given to the chassis body when the wheels are built.
  float mass() const { return mass_; }
  /// Metres from the front to the rear axle.
  float wheel_base() const { return wheel_base_; }

  void on_created() override;
  void on_enabled() override;
  void on_physics_step() override;
  void on_disabled() override;

 private:
  friend void register_vehicle(Registry& registry);
  friend class WheelSet;
  friend struct VehicleRig;

  void build_rig();
  void drop_rig();
  /// Turns the input into engine force, brakes and steering for one step.
  void drive(WheelSet& wheels, float step_seconds);

  float engine_force_ = 6000.0f;   // "engineForce"
  float brake_force_ = 9000.0f;    // "brakeForce"
  float max_steer_angle_ = 32.0f;  // "maxSteerAngle"
  float top_speed_ = 40.0f;        // "topSpeed"
  float mass_ = 1500.0f;           // "mass"
  float wheel_radius_ = 0.45f;     // "wheelRadius", metres
  float wheel_base_ = 2.6f;        // "wheelBase", front to rear axle, metres
  float track_width_ = 1.8f;       // "trackWidth", left to right wheel, metres
  float wheel_height_ = -0.2f;     // "wheelHeight", wheel mounts below the origin, metres
  float suspension_rest_ = 0.5f;   // "suspensionRest", metres
  float throttle_ = 0.0f;
  float steer_ = 0.0f;
  float brake_ = 0.0f;
  FreshOnCopy<std::unique_ptr<VehicleRig>> rig_;
};

void register_vehicle(Registry& registry);

}  // namespace engine
