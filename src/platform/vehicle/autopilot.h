#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Registry;
class Vehicle;

enum class AutopilotState { idle, driving, done, failed };

/// Drives a vehicle to a point, or through waypoints in order, and stops
/// within `tolerance` of the last one. Closed loop, one control update per
/// physics step: steers by the heading error, sets throttle from distance
/// and speed, brakes to stop, backs up when the target is close behind. It
/// reads nothing but the simulation, so the same start gives the same drive.
/// Heights are ignored: points are compared on the ground plane.
class Autopilot : public Component {
 public:
  /// The vehicle to drive; empty: the Vehicle on this object, else the first
  /// vehicle found in the scene.
  const Ref<Vehicle>& vehicle() const { return vehicle_; }
  void set_vehicle(Ref<Vehicle> vehicle) { vehicle_ = vehicle; }
  /// Metres from the last point that count as arrived.
  float tolerance() const { return tolerance_; }
  void set_tolerance(float metres) { tolerance_ = metres; }
  /// km/h on open stretches.
  float cruise_speed() const { return cruise_speed_; }
  void set_cruise_speed(float kmh) { cruise_speed_ = kmh; }
  /// Scaled seconds a drive may take before it fails.
  float timeout() const { return timeout_; }
  void set_timeout(float seconds) { timeout_ = seconds; }

  /// Starts driving to `point`, world metres.
  void drive_to(Vec3 point);
  /// Starts driving through `points`, stopping at the last. An empty list fails at once.
  void follow(std::vector<Vec3> points);
  /// Stops driving and holds the brake; the state returns to idle.
  void cancel();

  AutopilotState state() const { return state_; }
  bool done() const { return state_ == AutopilotState::done; }
  bool failed() const { return state_ == AutopilotState::failed; }
  /// Why the last drive failed; empty otherwise.
  const std::string& failure() const { return failure_; }
  /// Scaled seconds since the current or last drive started.
  float elapsed() const { return elapsed_; }
  /// Index of the point being driven to.
  std::size_t current_point() const { return next_; }

  // Handlers for scene bindings and the automation protocol.
  /// Drives through the "waypoints" field.
  void go() { follow(waypoints_); }
  /// "idle", "driving", "done" or "failed".
  std::string state_name();

  void on_physics_step() override;
  void on_disabled() override;

 private:
  friend void register_autopilot(Registry& registry);

  Vehicle* find_vehicle();
  void steer_toward(Vehicle& vehicle);
  void fail(std::string reason);

  Ref<Vehicle> vehicle_;         // "vehicle"
  std::vector<Vec3> waypoints_;  // "waypoints"
  float tolerance_ = 1.5f;       // "tolerance"
  float cruise_speed_ = 18.0f;   // "cruiseSpeed"
  float timeout_ = 60.0f;        // "timeout"
  std::vector<Vec3> route_;
  Vec3 start_{0.0f};
  std::size_t next_ = 0;
  float elapsed_ = 0.0f;
  bool reversing_ = false;
  AutopilotState state_ = AutopilotState::idle;
  std::string failure_;
  Ref<Vehicle> driven_;
};

void register_autopilot(Registry& registry);

}  // namespace engine
