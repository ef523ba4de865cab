// How the haulage and stone tasks end a level: the losses and their delays,
// the wins, and sequences started twice that still complete once.

#include <string>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/media/animator.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "state/progress_keys.h"
#include "task_fixture.h"
#include "tasks/excavation/bucket_trigger.h"
#include "tasks/excavation/car_collision.h"
#include "tasks/excavation/truck_collision.h"
#include "tasks/stone/stone_trigger.h"

namespace {

namespace keys = progress_keys;

// Selects, in lose(), both the task component on the vehicle and the thing it runs into:
// die_marker gets a Car_Collision, the other two a TruckCollision.
enum class Loss { fail_marker, public_hit, die_marker };

struct LossCase {
  const char* name;
  Loss loss;
  double delay;  // seconds from the contact to the fail panel
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LossCase& c, std::ostream* os) {
  *os << c.name;
}

class OutcomeTest : public task_testing::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    build_road_scene(12);
  }

  // The object must carry a Rigidbody, as everything from machine() does; the component pointer is
  // dereferenced unchecked.
  engine::Rigidbody& body_of(engine::Object& object) {
    return *object.get_component<engine::Rigidbody>();
  }

  /// Builds the vehicle for `loss` and drives it into what loses the level.
  double lose(Loss loss) {
    engine::Object& vehicle = machine("Vehicle");
    if (loss == Loss::die_marker) {
      vehicle.add_component<Car_Collision>();
      // machine() builds a kinematic body. It is made dynamic here so that a later check for a
      // kinematic body proves the crash froze it.
      body_of(vehicle).set_kinematic(false);
      return meet(vehicle, marker("Die", "Die", engine::Vec3(0.0f, 0.0f, 30.0f)));
    }
    vehicle.add_component<TruckCollision>();
    if (loss == Loss::fail_marker) {
      return meet(vehicle, marker("Fail", "Fail", engine::Vec3(0.0f, 0.0f, 30.0f)));
    }
    // A solid contact needs a moving body on one side.
    engine::Object& walker = make_object("Walker");
    walker.set_tag("Public");
    walker.set_position(engine::Vec3(0.0f, 0.0f, 30.0f));
    // Without gravity the walker stays at z = 30 until the vehicle is put there, instead of
    // falling away during the frames before the contact.
    walker.add_component<engine::Rigidbody>().set_use_gravity(false);
    walker.add_component<engine::BoxCollider>();
    // Works for this solid contact as for the trigger markers, because the fixture's contact clock
    // records both kinds.
    return meet(vehicle, walker);
  }
};

class LossTest : public OutcomeTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, FailPanelComesAfterItsDelay) {
  const LossCase& c = GetParam();
  const double t = lose(c.loss);
  // advance_to() overshoots by less than one 1/64 s frame (0.015625 s), so a 0.02 s margin always
  // stops short of the deadline. With t = 2 and a delay of 0.5 it aims at 2.48 and stops at
  // 2.484375, still before 2.5.
  advance_to(t + c.delay - 0.02);
  EXPECT_FALSE(failed());
  advance_to(t + c.delay);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(completed());
}

TEST_P(LossTest, LossAfterAWinChangesNothing) {
  const LossCase& c = GetParam();
  // The result screen starts on this frame, so it has to run before CompleteFun() is called
  // directly.
  step(1, task_testing::kFrame);
  results_->CompleteFun();
  const double t = lose(c.loss);
  // Waits a second past the moment the fail panel would be due, so that a late loss would still be
  // caught.
  advance_to(t + c.delay + 1.0);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(failed());
}

INSTANTIATE_TEST_SUITE_P(Vehicles, LossTest,
                         testing::Values(LossCase{"Fail", Loss::fail_marker, 0.5},
                                         LossCase{"Public", Loss::public_hit, 0.5},
                                         LossCase{"Die", Loss::die_marker, 2.5}),
                         [](const auto& p) { return std::string(p.param.name); });

// No time is advanced after the contact, so these effects have to come with it and not after the
// 2.5 s delay. The vehicle is looked up by name because lose() returns only the contact time.
TEST_F(OutcomeTest, DieMarkerCrashesFreezesAndVibratesAtOnce) {
  lose(Loss::die_marker);
  expect_states({"levelWise[30] playing"});
  EXPECT_TRUE(body_of(*world().scenes().find("Vehicle")).kinematic());
  EXPECT_EQ(world().service<engine::Device>().vibration_count(), 1);
}

TEST_F(OutcomeTest, WinAfterALossAddsNothing) {
  engine::Object& truck = machine("Truck");
  truck.add_component<TruckCollision>();
  meet(truck, marker("Fail", "Fail", engine::Vec3(0.0f, 0.0f, 30.0f)));
  lift(truck);
  // Lifting takes 4 frames and meeting at most 8, so this contact follows the first by roughly 0.2
  // s at most. The 0.5 s loss is therefore still pending when the win sequence starts, and it
  // shows its panel first.
  const double t = meet(truck, marker("Finish", "Finish", engine::Vec3(0.0f, 0.0f, 60.0f)));
  advance_to(t + 2.0);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(completed());
  EXPECT_EQ(stored(keys::cash), 0);
}

TEST_F(OutcomeTest, TruckFinishFreezesItAndCompletesASecondLater) {
  engine::Object& truck = machine("Truck");
  // Starts dynamic so that the two kinematic checks below differ: ControlOpen must leave the body
  // moving, and only Finish may freeze it.
  body_of(truck).set_kinematic(false);
  auto& task = truck.add_component<TruckCollision>();
  task.Dumper_Control = make_object("Dumper_Control", false);
  task.Build_Box = make_object("Build_Box", false);
  meet(truck, marker("ControlOpen", "ControlOpen", engine::Vec3(0.0f, 0.0f, 30.0f)));
  EXPECT_TRUE(task.Dumper_Control->active_self());
  EXPECT_TRUE(task.Build_Box->active_self());
  EXPECT_FALSE(body_of(truck).kinematic());

  // No lift is needed in between: touch() counts only contacts that begin after the move, and 30 m
  // separate the two markers.
  const double t = meet(truck, marker("Finish", "Finish", engine::Vec3(0.0f, 0.0f, 60.0f)));
  EXPECT_TRUE(body_of(truck).kinematic());
  advance_to(t + 0.98);
  EXPECT_FALSE(completed());
  advance_to(t + 1.0);
  EXPECT_TRUE(completed());
}

TEST_F(OutcomeTest, CarStopsOnStopAndGathersTheHumansAtStart) {
  for (const bool shown : {true, true, false}) {
    make_object("Human", shown).set_tag("human_1");
  }
  engine::Object& car = machine("Car");
  body_of(car).set_kinematic(false);
  auto& task = car.add_component<Car_Collision>();
  // Runs the component's first frame, in which it gathers the tagged objects. The humans have to
  // exist by then; of the three, the inactive one is left out.
  step(1, task_testing::kFrame);
  EXPECT_EQ(task.Human_pack.size(), 2u) << "the active ones";

  meet(car, marker("Stop", "Stop", engine::Vec3(0.0f, 0.0f, 30.0f)));
  EXPECT_TRUE(body_of(car).kinematic());
  // Stopping is not an ending: five seconds is longer than the delays of the losses above, and
  // neither panel may appear.
  advance_to(now() + 5.0);
  EXPECT_FALSE(completed());
  EXPECT_FALSE(failed());
}

TEST_F(OutcomeTest, BucketPicksUpSandAndEmptiesItIntoTheTruck) {
  // Replaces the 12 that SetUp() stored. At level 12 the panel takes 24 s after the unloading
  // contact, as the TwiceTest cases show, instead of the 4 s checked here.
  prefs().set_int(keys::level, 3);
  engine::Object& excavator = machine("Bucket");
  auto& task = excavator.add_component<Bucket_Trigger>();
  task.Sand_M = make_object("Sand_M", false);
  task.Truck_Sand = make_object("Truck_Sand", false);
  task.Container_Start = make_object("Container_Start", false);
  task.Dust_S = sound("Dust_S");
  engine::Object& arm = make_object("Arm");
  auto& animator = arm.add_component<engine::Animator>();
  task.Roatating_Bucket = arm;
  step(1, task_testing::kFrame);

  meet(excavator, marker("Sand", "PickSand", engine::Vec3(0.0f, 0.0f, 30.0f)));
  EXPECT_TRUE(task.Sand_M->active_self());
  EXPECT_TRUE(task.Container_Start->active_self());
  EXPECT_TRUE(task.Dust_S->is_playing());
  EXPECT_TRUE(animator.get_bool("Rotate_Bucket"));
  lift(excavator);

  const double t = meet(excavator, marker("Truck", "C_Start", engine::Vec3(0.0f, 0.0f, 60.0f)));
  EXPECT_FALSE(animator.get_bool("Rotate_Bucket"));
  EXPECT_TRUE(task.Truck_Sand->active_self());
  advance_to(t + 3.98);
  EXPECT_FALSE(completed());
  advance_to(t + 4.0);
  EXPECT_TRUE(completed()) << "no cinematic at level 3";
}

// Each contact starts its own sequence; the result screen decides once.
struct TwiceCase {
  const char* name;
  int level;
  const char* tag;
  // Seconds from the first contact to the complete panel. The second contact comes a little over 1
  // s after the first, so its own sequence would end that much later.
  double panel_after_first;
};

void PrintTo(const TwiceCase& c, std::ostream* os) {
  *os << c.name;
}

// Derives from TaskTest and not OutcomeTest, because each case builds the road scene with its own
// level.
class TwiceTest : public task_testing::TaskTest, public testing::WithParamInterface<TwiceCase> {};

TEST_P(TwiceTest, SecondContactStartsASecondSequenceButCompletesOnce) {
  const TwiceCase& c = GetParam();
  build_road_scene(c.level);
  engine::Object& mover = machine("Mover");
  // The tag also decides which task is under test. Wrapping it in a std::string compares the text;
  // two const char pointers would compare addresses.
  if (std::string(c.tag) == "Stone_Fall") {
    mover.add_component<Stone_Trigger>().StoneInTruck = make_object("StoneInTruck", false);
  } else {
    auto& task = mover.add_component<Bucket_Trigger>();
    task.Truck_Sand = make_object("Truck_Sand", false);
    task.Roatating_Bucket = make_object("Arm");
    task.Roatating_Bucket->add_component<engine::Animator>();
  }
  step(1, task_testing::kFrame);
  engine::Object& spot = marker("Spot", c.tag, engine::Vec3(0.0f, 0.0f, 30.0f));
  const double first = meet(mover, spot);
  advance_to(first + 1.0);
  // The mover has to leave the marker first, since staying inside it would begin no new contact.
  lift(mover);
  meet(mover, spot);

  advance_to(first + c.panel_after_first - 0.02);
  EXPECT_FALSE(completed());
  advance_to(first + c.panel_after_first);
  EXPECT_TRUE(completed());
  // By now the second sequence has run out too: with 3.0 it ends a little after 4 s, and this
  // looks at 8 s. The cash must still be that of one completion.
  advance_to(first + c.panel_after_first + 5.0);
  EXPECT_EQ(stored(keys::cash), 1000);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TwiceTest,
                         testing::Values(TwiceCase{"Stone_Trigger", 8, "Stone_Fall", 3.0},
                                         TwiceCase{"Bucket_Trigger", 0, "C_Start", 4.0},
                                         TwiceCase{"Bucket_Trigger_L12", 12, "C_Start", 24.0},
                                         TwiceCase{"Bucket_Trigger_L17", 17, "C_Start", 24.0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
