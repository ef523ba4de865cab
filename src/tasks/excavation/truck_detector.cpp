/*
 * Runs the truck's side of loading: contact with a parking spot freezes the truck and, a second
 * later, swaps its controls for the excavator's. A "Pick1" spot snaps the truck into a set pose,
 * while a "Pick6" spot makes it earn the hand-over by staying aligned until a slider is full.
 * Leaving either spot clears the slider. A separate "Finish" contact stops the music and completes
 * the level.
 */
#include "tasks/excavation/truck_detector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/collider.h"
#include "road_levels/game_manager.h"
#include "state/scene_objects.h"
#include "tasks/shared/task_links.h"

using engine::wait;

namespace {
// Halves are exact in floating point, so a slider going from 0 to a maximum of 50 meets it exactly
// on the 100th aligned step.
constexpr float kParkingStep = 0.5f;      // slider value per aligned physics step
constexpr float kMaxMisalignment = 4.0f;  // degrees
constexpr float kDegreesPerRadian = 57.29578f;

/// True when the truck faces the spot's way within 4 degrees.
bool lined_up(const engine::Object& truck, const engine::Object& spot) {
  const engine::Vec3 a = truck.forward();
  const engine::Vec3 b = spot.forward();
  const float lengths = glm::length(a) * glm::length(b);
  float angle = 0.0f;
  // A direction of zero length would divide by zero here; the angle then stays 0 and counts as
  // aligned.
  if (lengths >= 1e-15f) {
    // Rounding can push the cosine slightly past 1, for which acos gives NaN, hence the clamp. A
    // cosine of 0.998 gives about 3.6 degrees and passes; 0.997 gives about 4.4 and fails.
    angle = std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
  }
  // acos yields 0 to 180 degrees, so a turn to the left or right counts alike, and a truck facing
  // backwards (180) is refused.
  return angle >= -kMaxMisalignment && angle <= kMaxMisalignment;
}

}  // namespace

void TruckDetector::on_trigger_begin(engine::Collider& other) {
  if (tasks::has_tag(other, "Finish")) {
    start_sequence(&TruckDetector::Delay_Finish);
  }
}

void TruckDetector::on_trigger_persist(engine::Collider& other) {
  if (tasks::has_tag(other, "Pick1")) {
    // The pose is applied on each physics step of contact, before the sequence freezes the truck
    // in it.
    const engine::Object& pose = scene_objects::need(Box_Transfrm, "Box_Transfrm");
    object().set_position(pose.position());
    object().set_rotation(pose.rotation());
    start_sequence(&TruckDetector::Pick_Delay);
  }
  if (tasks::has_tag(other, "Pick6") && lined_up(object(), other.object())) {
    engine::Slider& slider = scene_objects::need(Parking_Slider, "Parking_Slider");
    scene_objects::show(slider.object());
    // A misaligned step skips this block, so it neither adds to the progress nor takes any away.
    slider.set_value(slider.value() + kParkingStep);
    // The test is for equality, so the maximum has to be a value that steps of 0.5 from 0 can
    // reach.
    if (slider.value() == slider.max_value()) {
      start_sequence(&TruckDetector::PickSix_Delay);
    }
  }
}

void TruckDetector::on_trigger_end(engine::Collider& other) {
  if (tasks::has_tag(other, "Pick1") || tasks::has_tag(other, "Pick6")) {
    engine::Slider& slider = scene_objects::need(Parking_Slider, "Parking_Slider");
    // Progress does not carry over: a truck that leaves a "Pick6" spot half parked starts again
    // from 0.
    slider.set_value(0.0f);
    scene_objects::hide(slider.object());
  }
}

// Shared last step of both parking sequences, run after their one-second wait, so the truck's
// controls stay up until then.
void TruckDetector::hand_over_to_excavator() {
  scene_objects::show(Excavator_C, "Excavator_C");
  scene_objects::hide(Truck_C, "Truck_C");
}

engine::Sequence TruckDetector::Pick_Delay() {
  scene_objects::set_kinematic(object(), true);
  co_await wait(1.0f);
  scene_objects::show(Mark_Line, "Mark_Line");
  scene_objects::hide(Parking_Arrow, "Parking_Arrow");
  hand_over_to_excavator();
}

engine::Sequence TruckDetector::PickSix_Delay() {
  scene_objects::hide(scene_objects::need(Parking_Slider, "Parking_Slider").object());
  // Unlike Pick_Delay, which freezes this object itself, this spot freezes the parent, so the
  // component has to sit on a child object.
  engine::Object* truck = object().parent();
  if (truck == nullptr) {
    throw engine::MissingReference(object().path() + " has no parent to freeze");
  }
  scene_objects::set_kinematic(*truck, true);
  co_await wait(1.0f);
  scene_objects::show(Mark_Line_6, "Mark_Line_6");
  scene_objects::show(L6_Container, "L6_Container");
  scene_objects::hide(Parking_Arrow_6, "Parking_Arrow_6");
  hand_over_to_excavator();
}

engine::Sequence TruckDetector::Delay_Finish() {
  co_await wait(0.5f);
  // The music is stopped here, before the level is completed.
  tasks::director().music(tasks::kSecondModeMusic).stop();
  tasks::complete_level();
}

void register_truck_detector(engine::Registry& r) {
  using T = TruckDetector;
  r.component<T>("TruckDetector")
      .field("Parking_Slider", &T::Parking_Slider)
      .field("Excavator_C", &T::Excavator_C)
      .field("Truck_C", &T::Truck_C)
      .field("Mark_Line", &T::Mark_Line)
      .field("Parking_Arrow", &T::Parking_Arrow)
      .field("Mark_Line_6", &T::Mark_Line_6)
      .field("Parking_Arrow_6", &T::Parking_Arrow_6)
      .field("L6_Container", &T::L6_Container)
      .field("Box_Transfrm", &T::Box_Transfrm)
      .sequence("Pick_Delay", &T::Pick_Delay)
      .sequence("PickSix_Delay", &T::PickSix_Delay)
      .sequence("Delay_Finish", &T::Delay_Finish);
}
