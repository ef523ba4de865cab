/*
 * Drives a vehicle along a route as a state machine stepped by physics. follow() resets the drive
 * and picks the vehicle. Each physics step then checks that the vehicle is there and live, counts
 * time against the timeout, and hands over to steer_toward(), which moves on past reached
 * waypoints and sends one set of throttle, steer and brake. Whether the drive ends as done, failed
 * or cancelled, the last input sent to a vehicle still held is full brake.
 */
#include "platform/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/time.h"
#include "platform/core/world/world.h"
#include "platform/physics/number_format.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_units.h"

namespace engine {

namespace {

constexpr float kPlannedDeceleration = 1.2f;  // m/s²: gentle, well inside the brakes
constexpr float kThrottleGain = 0.25f;        // per km/h below the wanted speed
constexpr float kBrakeGain = 0.15f;           // per km/h above it
constexpr float kBrakeSlack = 1.5f;           // km/h over the wanted speed before braking
constexpr float kStoppedKmh = 0.3f;
constexpr float kSlowestCornerKmh = 7.0f;
constexpr float kReverseKmh = 6.0f;
constexpr float kMinimumPassRadius = 3.0f;  // metres around a waypoint that count as passed
constexpr float kStraightBehind = 3.0543f;  // radians (175 degrees) off the heading

Vec3 flat(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

std::string point_text(Vec3 p) {
  return "(" + format_number(p.x) + ", " + format_number(p.y) + ", " + format_number(p.z) + ")";
}

// Angle from `from` to `to` on the ground plane, radians, right turns positive.
float signed_angle(Vec3 from, Vec3 to) {
  from = flat(from);
  to = flat(to);
  // For from (0, 0, 1) this is (1, 0, 0), so a target towards +x gives atan2(1, 0), a right turn
  // of +90 degrees.
  const Vec3 right(from.z, 0.0f, -from.x);
  return std::atan2(glm::dot(to, right), glm::dot(to, from));
}

float turning_radius(const Vehicle& vehicle) {
  // The clamp keeps the tangent above zero and the angle clear of 90 degrees. With a 2.5 m wheel
  // base and 30 degrees of steer the radius is 2.5 / 0.577, about 4.3 m.
  const float steer = glm::radians(std::clamp(vehicle.max_steer_angle(), 5.0f, 60.0f));
  return vehicle.wheel_base() / std::tan(steer);
}

}  // namespace

void Autopilot::drive_to(Vec3 point) {
  follow({point});
}

void Autopilot::follow(std::vector<Vec3> points) {
  route_ = std::move(points);
  next_ = 0;
  elapsed_ = 0.0f;
  reversing_ = false;
  failure_.clear();
  state_ = AutopilotState::driving;
  Vehicle* vehicle = find_vehicle();
  driven_ = vehicle;
  start_ = vehicle != nullptr ? vehicle->object().position() : Vec3(0.0f);
  if (route_.empty()) {
    fail("no points to drive to");
  }
}

void Autopilot::cancel() {
  if (Vehicle* vehicle = driven_.get()) {
    vehicle->set_input(0.0f, 0.0f, 1.0f);
  }
  // Only a running drive goes back to idle; done and failed survive a cancel, and so a disable
  // too.
  if (state_ == AutopilotState::driving) {
    state_ = AutopilotState::idle;
  }
}

std::string Autopilot::state_name() {
  switch (state_) {
    case AutopilotState::idle:
      return "idle";
    case AutopilotState::driving:
      return "driving";
    case AutopilotState::done:
      return "done";
    case AutopilotState::failed:
      return "failed";
  }
  return "idle";
}

Vehicle* Autopilot::find_vehicle() {
  if (Vehicle* chosen = vehicle_.get()) {
    return chosen;
  }
  if (auto* own = object().get_component<Vehicle>()) {
    return own;
  }
  return find_first_vehicle(world());
}

void Autopilot::fail(std::string reason) {
  state_ = AutopilotState::failed;
  failure_ = std::move(reason);
  log().error(describe() + ": " + failure_);
  if (Vehicle* vehicle = driven_.get()) {
    vehicle->set_input(0.0f, 0.0f, 1.0f);
  }
}

void Autopilot::on_disabled() {
  cancel();
}

void Autopilot::on_physics_step() {
  if (state_ != AutopilotState::driving) {
    return;
  }
  Vehicle* vehicle = driven_.get();
  if (vehicle == nullptr) {
    driven_ = find_vehicle();
    vehicle = driven_.get();
    if (vehicle == nullptr) {
      fail("there is no vehicle to drive");
      return;
    }
    start_ = vehicle->object().position();
  }
  if (!vehicle->is_live()) {
    fail("the vehicle " + vehicle->object().path() + " is not active");
    return;
  }
  elapsed_ += Time::kPhysicsStep;
  if (elapsed_ > timeout_) {
    // next_ is a valid index here: follow() fails an empty route at once, and next_ never passes
    // the last point.
    const Vec3 target = route_[next_];
    const float away = glm::length(flat(target - vehicle->object().position()));
    fail("did not reach point " + std::to_string(next_ + 1) + " of " +
         std::to_string(route_.size()) + " at " + point_text(target) + " within " +
         format_number(timeout_) + " s; " + format_number(away) + " m away");
    return;
  }
  steer_toward(*vehicle);
}

void Autopilot::steer_toward(Vehicle& vehicle) {
  const Object& car = vehicle.object();
  const Vec3 position = car.position();
  const float pass_radius = std::max(kMinimumPassRadius, 2.0f * tolerance_);
  // Several close waypoints can be passed in one step, but the last is left to the arrival test
  // below. With a tolerance of 2 m the pass radius is 4 m.
  while (next_ + 1 < route_.size() && glm::length(flat(route_[next_] - position)) <= pass_radius) {
    ++next_;
    reversing_ = false;
  }
  const bool last = next_ + 1 == route_.size();
  const Vec3 target = route_[next_];
  const float distance = glm::length(flat(target - position));
  const float speed = vehicle.speed_kmh();

  if (last && distance <= tolerance_) {
    vehicle.set_input(0.0f, 0.0f, 1.0f);
    // Arrival counts only once the vehicle has nearly stopped; if it rolls out of the circle
    // first, driving resumes.
    if (std::abs(speed) < kStoppedKmh) {
      state_ = AutopilotState::done;
    }
    return;
  }

  const float heading = signed_angle(car.forward(), target - position);
  const float max_steer = glm::radians(std::max(vehicle.max_steer_angle(), 1.0f));
  // The start and stop limits lie apart so the mode does not flicker: at a 4 m radius, backing
  // starts past 110 degrees within 8 m and ends under 45 degrees or beyond 12 m.
  const float radius = turning_radius(vehicle);
  // A point close behind lies inside the turning circle: back up until it is ahead.
  if (!reversing_ && std::abs(heading) > glm::radians(110.0f) && distance < 2.0f * radius) {
    reversing_ = true;
  } else if (reversing_ && (std::abs(heading) < glm::radians(45.0f) || distance > 3.0f * radius)) {
    reversing_ = false;
  }
  if (reversing_) {
    // In reverse the nose swings away from the side the wheels point to, so a target on the right
    // needs left steer.
    const float steer = heading > 0.0f ? -1.0f : 1.0f;
    const bool braking = speed > kStoppedKmh;  // still rolling forward: stop first
    const float throttle = (braking || speed < -kReverseKmh) ? 0.0f : -0.6f;
    vehicle.set_input(throttle, steer, braking ? 1.0f : 0.0f);
    return;
  }

  float steer = std::clamp(heading / max_steer, -1.0f, 1.0f);
  // Straight behind, the sign of the heading flips with every small sway;
  // keep turning the way the last step turned, or the wheel dithers and the
  // vehicle never comes round.
  if (std::abs(heading) > kStraightBehind && vehicle.steer() != 0.0f) {
    steer = vehicle.steer() > 0.0f ? 1.0f : -1.0f;
  }
  // The fastest speed from which the planned deceleration still meets the
  // speed wanted at the point: zero at the last, a corner speed before that.
  float end_kmh = 0.0f;
  // Aims half the tolerance short of the point. With 10 m to go and a tolerance of 1.5 m, 9.25 m
  // remain, which allows sqrt(2 * 1.2 * 9.25), about 4.7 m/s, before the cruise limit.
  float remaining = std::max(0.0f, distance - 0.5f * tolerance_);
  if (!last) {
    const Vec3 from = next_ == 0 ? start_ : route_[next_ - 1];
    const float turn =
        std::abs(signed_angle(route_[next_] - from, route_[next_ + 1] - route_[next_]));
    // A straight-on point keeps the cruise speed and a right angle drops to the corner minimum.
    // The inner max keeps the clamp limits in order when cruise is below that minimum.
    end_kmh = std::clamp(cruise_speed_ * std::cos(std::min(turn, glm::radians(90.0f))),
                         kSlowestCornerKmh, std::max(cruise_speed_, kSlowestCornerKmh));
    remaining = std::max(0.0f, distance - pass_radius);
  }
  const float end_mps = end_kmh / kKmhPerMps;
  float wanted =
      std::sqrt(end_mps * end_mps + 2.0f * kPlannedDeceleration * remaining) * kKmhPerMps;
  wanted = std::min(wanted, cruise_speed_);
  // Slow down while pointing away from the target, so the turn stays tight.
  wanted *= std::max(0.35f, std::cos(std::min(std::abs(heading), glm::radians(90.0f))));

  float throttle = 0.0f;
  float brake = 0.0f;
  // From the wanted speed to 1.5 km/h above it neither pedal is used, so the two do not alternate.
  // For a wanted 18, speed 16 gives throttle 0.5 and speed 20 gives brake 0.3.
  if (speed < wanted) {
    throttle = std::clamp((wanted - speed) * kThrottleGain, 0.0f, 1.0f);
  } else if (speed > wanted + kBrakeSlack) {
    brake = std::clamp((speed - wanted) * kBrakeGain, 0.0f, 1.0f);
  }
  vehicle.set_input(throttle, steer, brake);
}

// These fields have no setter: a new tolerance, cruise speed or timeout acts on a running drive
// from its next step, while new waypoints wait for the next Go, which copies them.
void register_autopilot(Registry& registry) {
  registry.component<Autopilot>("Autopilot")
      .field("vehicle", &Autopilot::vehicle_)
      .field("waypoints", &Autopilot::waypoints_)
      .field("tolerance", &Autopilot::tolerance_)
      .field("cruiseSpeed", &Autopilot::cruise_speed_)
      .field("timeout", &Autopilot::timeout_)
      .handler("Go", &Autopilot::go)
      .handler("Cancel", &Autopilot::cancel)
      .handler("State", &Autopilot::state_name);
}

}  // namespace engine
