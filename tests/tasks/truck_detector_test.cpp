// The dump truck's parking spots: "Pick6" fills a parking slider while the
// truck is lined up within 4 degrees, "Pick1" snaps it to its parking pose;
// either hands the controls to the excavator.

#include <cmath>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sequence/scheduler.h"
#include "task_fixture.h"
#include "tasks/excavation/truck_detector.h"

namespace {

using task_testing::kPhysicsStep;

// Each test puts the detector on an object, brings that object onto a named spot with `meet`, then
// steps physics or advances the clock and reads the scene objects that the detector was wired to.
class TruckDetectorTest : public task_testing::TaskTest {
 protected:
  /// A truck body with the detector on `detector_object` (the truck itself or a child).
  TruckDetector& detector_on(engine::Object& detector_object) {
    auto& detector = detector_object.add_component<TruckDetector>();
    // Nineteen steps bring this slider to 9.5, so a lined-up physics step adds 0.5 and the
    // twentieth reaches the end at 10.
    detector.Parking_Slider = slider("Parking_Slider", 0.0f, 10.0f, 0.0f);
    // The objects the tests read start in the state opposite to the one the hand-over must leave,
    // such as the excavator's controls hidden and the truck's shown. A field the detector never
    // touches therefore fails its check.
    for (auto [field, name, shown] :
         {std::tuple{&detector.Excavator_C, "Excavator_C", false},
          std::tuple{&detector.Truck_C, "Truck_C", true},
          std::tuple{&detector.Mark_Line, "Mark_Line", false},
          std::tuple{&detector.Parking_Arrow, "Parking_Arrow", true},
          std::tuple{&detector.Mark_Line_6, "Mark_Line_6", false},
          std::tuple{&detector.Parking_Arrow_6, "Parking_Arrow_6", true},
          std::tuple{&detector.L6_Container, "L6_Container", false},
          std::tuple{&detector.Box_Transfrm, "Box_Transfrm", true}}) {
      *field = make_object(name, shown);
    }
    return detector;
  }

  /// A "Pick6" spot turned `yaw` degrees away from the truck's heading.
  engine::Object& pick6_spot(float yaw) {
    engine::Object& spot = marker("Pick6", "Pick6", engine::Vec3(0.0f, 0.0f, 30.0f));
    spot.set_euler_angles(engine::Vec3(0.0f, yaw, 0.0f));
    return spot;
  }

  void SetUp() override {
    TaskTest::SetUp();
    build_road_scene(5);
    truck_ = &machine("Truck");
    // Dynamic, so that freezing it shows.
    truck_->get_component<engine::Rigidbody>()->set_kinematic(false);
  }

  // Not owned. It is set in SetUp, after the scene is built, so it is valid in test bodies only.
  engine::Object* truck_ = nullptr;
};

struct AlignmentCase {
  float yaw;
  bool fills;
};

TEST_F(TruckDetectorTest, Pick6SliderFillsOnlyWithinFourDegrees) {
  // The cases sit just inside and just outside the limit on both sides, so a check that ignores
  // the sign of the angle would fail. The 180 case shows that a truck facing backwards along the
  // bay doesn't count as lined up.
  const AlignmentCase cases[] = {{0.0f, true},   {3.9f, true},   {-3.9f, true},  {4.1f, false},
                                 {-4.1f, false}, {30.0f, false}, {180.0f, false}};
  // The detector sits on a child here, so the parking must act on the truck above it and not on
  // the detector's own object.
  engine::Object& sensor = make_object("Sensor", true, truck_);
  sensor.add_component<engine::BoxCollider>();
  TruckDetector& detector = detector_on(sensor);
  engine::Slider& parking = *detector.Parking_Slider;
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    engine::Object& spot = pick6_spot(c.yaw);
    meet(sensor, spot);
    // Five steps of 0.5 give 2.5 when lined up. Otherwise the slider must stay both empty and
    // hidden.
    step(5, kPhysicsStep);
    EXPECT_FLOAT_EQ(parking.value(), c.fills ? 2.5f : 0.0f);
    EXPECT_EQ(parking.object().active_self(), c.fills);

    // One detector serves all the cases, so the reset on leaving also matters to the test: without
    // it the next case would start from 2.5.
    lift(sensor);
    EXPECT_FLOAT_EQ(parking.value(), 0.0f) << "leaving the spot resets the slider";
    EXPECT_FALSE(parking.object().active_self());
    // The next spot is made at the same position, so this one has to go first, or the sensor could
    // meet two spots with different yaws.
    spot.destroy();
    step(1, kPhysicsStep);
  }
}

TEST_F(TruckDetectorTest, FullPick6SliderFreezesTheTruckAndHandsOverTheControls) {
  engine::Object& sensor = make_object("Sensor", true, truck_);
  sensor.add_component<engine::BoxCollider>();
  TruckDetector& detector = detector_on(sensor);
  meet(sensor, pick6_spot(2.0f));
  step(19, kPhysicsStep);
  EXPECT_FLOAT_EQ(detector.Parking_Slider->value(), 9.5f);
  // The truck must stay dynamic right up to the full slider; being lined up alone doesn't freeze
  // it.
  EXPECT_FALSE(truck_->get_component<engine::Rigidbody>()->kinematic());

  step(1, kPhysicsStep);
  // Taken on the twentieth step, the one that fills the slider, so the one-second wait below is
  // measured from the first hand-over and not from the repeats.
  const double full_at = now();
  EXPECT_FALSE(detector.Parking_Slider->object().active_self());
  EXPECT_TRUE(truck_->get_component<engine::Rigidbody>()->kinematic()) << "the parent is frozen";
  EXPECT_FALSE(detector.Excavator_C->active_self());

  // Every further lined-up step starts the hand-over again, with the same effects.
  step(2, kPhysicsStep);
  // One run comes from the step that filled the slider and one from each of the two steps after
  // it. They overlap because none has finished its delay yet.
  EXPECT_EQ(world().sequences().running_count(detector, "PickSix_Delay"), 3u);
  EXPECT_FALSE(detector.Parking_Slider->object().active_self());

  advance_to(full_at + 1.0);
  EXPECT_TRUE(detector.Mark_Line_6->active_self());
  EXPECT_TRUE(detector.L6_Container->active_self());
  EXPECT_FALSE(detector.Parking_Arrow_6->active_self());
  EXPECT_TRUE(detector.Excavator_C->active_self());
  EXPECT_FALSE(detector.Truck_C->active_self());
  EXPECT_FALSE(detector.Mark_Line->active_self()) << "the Pick1 spot's line stays hidden";
}

TEST_F(TruckDetectorTest, Pick1SnapsTheTruckToItsParkingPoseOnEveryStep) {
  TruckDetector& detector = detector_on(*truck_);
  engine::Object& spot = marker("Pick1", "Pick1", engine::Vec3(0.0f, 0.0f, 60.0f));
  engine::Object& pose = *detector.Box_Transfrm;
  // The pose is moved and turned away from the spot, so snapping to the spot itself, or keeping
  // the truck's old heading, would fail the checks below.
  pose.set_position(spot.position() + engine::Vec3(0.3f, 0.0f, 0.2f));
  pose.set_euler_angles(engine::Vec3(0.0f, 30.0f, 0.0f));

  const double t = meet(*truck_, spot);
  step(1, kPhysicsStep);
  EXPECT_EQ(truck_->position(), pose.position());
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1 instead of comparing the components.
  EXPECT_NEAR(std::abs(glm::dot(truck_->rotation(), pose.rotation())), 1.0f, 1e-6f);
  EXPECT_TRUE(truck_->get_component<engine::Rigidbody>()->kinematic());

  // The truck is already kinematic here, so this shows that being frozen doesn't stop the detector
  // from placing it again.
  truck_->set_position(spot.position());
  step(1, kPhysicsStep);
  EXPECT_EQ(truck_->position(), pose.position()) << "snapped again";

  // The two times bracket the delay: nothing is handed over 0.98 s after the meeting, and
  // everything is by 1.06 s.
  advance_to(t + 0.98);
  EXPECT_FALSE(detector.Excavator_C->active_self());
  advance_to(t + 1.06);
  EXPECT_TRUE(detector.Mark_Line->active_self());
  EXPECT_FALSE(detector.Parking_Arrow->active_self());
  EXPECT_TRUE(detector.Excavator_C->active_self());
  EXPECT_FALSE(detector.Truck_C->active_self());
}

TEST_F(TruckDetectorTest, FinishStopsTheMusicAndCompletesHalfASecondLater) {
  detector_on(*truck_);
  const double t = meet(*truck_, marker("Finish", "Finish", engine::Vec3(0.0f, 0.0f, 90.0f)));
  advance_to(t + 0.48);
  EXPECT_FALSE(completed());
  // The music still plays just before the half second is up, so it stops together with the
  // completion and not at the moment of contact.
  expect_states({"Gp_Music[1] playing"});
  advance_to(t + 0.5);
  EXPECT_TRUE(completed());
  expect_states({"Gp_Music[1] stopped"});
}

}  // namespace
