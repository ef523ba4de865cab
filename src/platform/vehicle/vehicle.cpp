/*
 * Runs a four-wheeled vehicle on Bullet's raycast vehicle. set_input stores throttle, steering and
 * brake, which stay in force until the next call, and drive turns them into wheel forces for one
 * step. The Bullet objects live in a VehicleRig, which exists only while the chassis is in
 * physics: build_rig is tried on enabling and again at each physics step until it succeeds, and
 * drop_rig ends it on disabling or when the body is removed. Queries made without a rig answer 0
 * or false.
 */
#include "platform/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/number_format.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_rig.h"
#include "platform/vehicle/vehicle_units.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // m/s², for load-based tuning
// With the default top speed of 40 km/h the engine stops pushing backwards at 20.
constexpr float kReverseShareOfTopSpeed = 0.5f;
constexpr float kRollingResistance = 0.08f;  // share of the weight, while coasting
// Wheels are numbered front left 0, front right 1, rear left 2, rear right 3, in the order the rig
// mounts them.
constexpr int kFrontRight = 1;
constexpr int kRearLeft = 2;

// The finite check must come first, as std::clamp lets NaN through. Infinity also becomes 0, not
// the limit.
float clamped(float value, float low, float high, const Vehicle& vehicle, const char* what) {
  if (!std::isfinite(value)) {
    log().error(vehicle.describe() + ": " + what + " input must be a number; using 0");
    return 0.0f;
  }
  return std::clamp(value, low, high);
}

btRaycastVehicle::btVehicleTuning tuning_for(float mass) {
  btRaycastVehicle::btVehicleTuning tuning;
  // Stiffness is per unit of chassis mass: the springs sink g / (4 * 20) ≈ 12 cm.
  tuning.m_suspensionStiffness = 20.0f;
  // Critical damping is 2 * sqrt(20) ≈ 8.9, so the springs are damped to about 0.27 of it when
  // compressing and 0.4 when rebounding.
  tuning.m_suspensionCompression = 2.4f;
  tuning.m_suspensionDamping = 3.6f;
  tuning.m_maxSuspensionTravelCm = 30.0f;
  tuning.m_frictionSlip = 2.0f;
  // Per wheel: at 1500 kg this is 29430 N, eight times a wheel's even share of the weight.
  tuning.m_maxSuspensionForce = 2.0f * mass * kGravity;
  return tuning;
}

}  // namespace

VehicleRig::VehicleRig(Vehicle& vehicle, Physics& service, Rigidbody& chassis_body,
                       btRigidBody& chassis)
    : owner(vehicle), physics(service), body(chassis_body) {
  const btRaycastVehicle::btVehicleTuning tuning = tuning_for(chassis_body.mass());
  raycaster = std::make_unique<WheelRaycaster>(physics.bullet_world(), physics, chassis_body);
  wheels = std::make_unique<WheelSet>(tuning, chassis, *raycaster, owner);
  wheels->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z

  const float half_track = 0.5f * owner.track_width_;
  const float half_base = 0.5f * owner.wheel_base_;
  const btVector3 down(0.0f, -1.0f, 0.0f);
  // Bullet rolls a wheel along up x axle: with the axle along -X that is +Z.
  const btVector3 axle(-1.0f, 0.0f, 0.0f);
  // The order must match kFrontRight and kRearLeft. With the default sizes the first mount, front
  // left, is (-0.9, -0.2, 1.3).
  const btVector3 mounts[] = {
      {-half_track, owner.wheel_height_, half_base},
      {half_track, owner.wheel_height_, half_base},
      {-half_track, owner.wheel_height_, -half_base},
      {half_track, owner.wheel_height_, -half_base},
  };
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& wheel = wheels->addWheel(mounts[i], down, axle, owner.suspension_rest_,
                                          owner.wheel_radius_, tuning, i <= kFrontRight);
    // Side forces act near the height of the centre of mass, so hard turns tip the chassis less.
    wheel.m_rollInfluence = 0.1f;
  }
  physics.bullet_world().addAction(wheels.get());
  physics.keep_awake(chassis_body, true);
  physics.add_body_listener(chassis_body, *this);
}

// The world holds a plain pointer to the wheels, so they are taken out before the members are
// destroyed. The wheels then go before the raycaster they refer to, being declared after it. The
// body may already be gone, hence the check.
VehicleRig::~VehicleRig() {
  physics.bullet_world().removeAction(wheels.get());
  if (Rigidbody* chassis = body.get()) {
    physics.remove_body_listener(*chassis, *this);
    physics.keep_awake(*chassis, false);
  }
}

// This destroys the rig itself, so nothing may touch its members after the call.
void VehicleRig::body_removed() {
  owner.drop_rig();
}

// Defined here, where VehicleRig is a complete type, as the unique_ptr holding it needs that to
// delete it.
Vehicle::Vehicle() = default;
Vehicle::Vehicle(const Vehicle& other) = default;
Vehicle::~Vehicle() = default;

void Vehicle::set_input(float throttle, float steer, float brake) {
  throttle_ = clamped(throttle, -1.0f, 1.0f, *this, "throttle");
  steer_ = clamped(steer, -1.0f, 1.0f, *this, "steer");
  brake_ = clamped(brake, 0.0f, 1.0f, *this, "brake");
}

Rigidbody* Vehicle::body() const {
  return object().get_component<Rigidbody>();
}

bool Vehicle::ready() const {
  return *rig_ != nullptr;
}

float Vehicle::speed_kmh() const {
  const Rigidbody* chassis = *rig_ != nullptr ? (*rig_)->body.get() : nullptr;
  if (chassis == nullptr) {
    return 0.0f;
  }
  // Only motion along the forward axis counts: 5 m/s ahead reads 18 km/h, a pure sideways slide 0.
  return glm::dot(chassis->velocity(), object().forward()) * kKmhPerMps;
}

int Vehicle::wheels_on_ground() const {
  if (*rig_ == nullptr) {
    return 0;
  }
  int touching = 0;
  const WheelSet& wheels = *(*rig_)->wheels;
  for (int i = 0; i < wheels.getNumWheels(); ++i) {
    touching += wheels.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  }
  return touching;
}

void Vehicle::on_created() {
  if (body() == nullptr) {
    object().add_component<Rigidbody>();
  }
}

void Vehicle::on_enabled() {
  build_rig();
}

void Vehicle::on_physics_step() {
  // The chassis body may go live after this component (a later component,
  // or re-enabled); the wheels are hung as soon as it is there.
  if (*rig_ == nullptr) {
    build_rig();
  }
}

void Vehicle::on_disabled() {
  drop_rig();
}

// Does nothing when a rig exists, and gives up quietly while the chassis is not in physics, since
// on_physics_step tries again.
void Vehicle::build_rig() {
  if (*rig_ != nullptr) {
    return;
  }
  Rigidbody* chassis = body();
  auto* physics = world().find_service<Physics>();
  if (chassis == nullptr || physics == nullptr || !chassis->in_physics()) {
    return;
  }
  // The mass is set before the rig is made, because the rig reads it from the chassis for its
  // suspension limit.
  if (std::isfinite(mass_) && mass_ > 0.0f) {
    chassis->set_mass(mass_);
  } else {
    log().error(describe() + ": mass " + format_number(mass_) +
                " must be above 0 kg; the chassis keeps its own");
  }
  btRigidBody* bullet_body = physics->bullet_body(*chassis);
  *rig_ = std::make_unique<VehicleRig>(*this, *physics, *chassis, *bullet_body);
}

void Vehicle::drop_rig() {
  rig_->reset();
}

void Vehicle::drive(WheelSet& wheels, float step_seconds) {
  const float speed = speed_kmh();
  float engine = throttle_ * engine_force_;
  // Only pushing further past the limit is cut: a vehicle rolling forward too fast can still be
  // given reverse throttle.
  if ((throttle_ > 0.0f && speed >= top_speed_) ||
      (throttle_ < 0.0f && speed <= -top_speed_ * kReverseShareOfTopSpeed)) {
    engine = 0.0f;
  }
  float braking = brake_ * brake_force_;
  // Any braking overrides the throttle. The coasting branch also runs when the speed limit has cut
  // the engine, so a held throttle settles around the top speed. At 1500 kg the drag is about 1177
  // N.
  if (braking > 0.0f) {
    engine = 0.0f;
  } else if (engine == 0.0f) {
    // Coasting slows down, so a released vehicle comes to rest by itself.
    const Rigidbody* chassis = body();
    braking = kRollingResistance * (chassis != nullptr ? chassis->mass() : mass_) * kGravity;
  }
  // Bullet's brake is the most impulse a wheel may take off in one step.
  const float brake_impulse = 0.25f * braking * step_seconds;
  const float steering = steer_ * glm::radians(max_steer_angle_);
  for (int i = 0; i < wheels.getNumWheels(); ++i) {
    const bool rear = i >= kRearLeft;
    // The two rear wheels halve the engine force, 3000 N each at the default full throttle, while
    // the brake works on all four.
    wheels.applyEngineForce(rear ? 0.5f * engine : 0.0f, i);
    wheels.setBrake(brake_impulse, i);
    wheels.setSteeringValue(rear ? 0.0f : steering, i);
  }
}

void register_vehicle(Registry& registry) {
  registry.component<Vehicle>("Vehicle")
      .field("engineForce", &Vehicle::engine_force_)
      .field("brakeForce", &Vehicle::brake_force_)
      .field("maxSteerAngle", &Vehicle::max_steer_angle_)
      .field("topSpeed", &Vehicle::top_speed_)
      .field("mass", &Vehicle::mass_)
      .field("wheelRadius", &Vehicle::wheel_radius_)
      .field("wheelBase", &Vehicle::wheel_base_)
      .field("trackWidth", &Vehicle::track_width_)
      .field("wheelHeight", &Vehicle::wheel_height_)
      .field("suspensionRest", &Vehicle::suspension_rest_);
}

}  // namespace engine
