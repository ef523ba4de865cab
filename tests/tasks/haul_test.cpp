// The dump truck's finish met twice: each contact starts its own sequence,
// and the result screen still completes the level once.

#include <gtest/gtest.h>

#include "state/progress_keys.h"
#include "task_fixture.h"
#include "tasks/excavation/truck_collision.h"

namespace {

namespace keys = progress_keys;

class HaulTwiceTest : public task_testing::TaskTest {};

TEST_F(HaulTwiceTest, TruckMeetingTheFinishTwiceCompletesOnceAtTheFirstSecond) {
  build_road_scene(2);
  engine::Object& truck = machine("Truck");
  truck.add_component<TruckCollision>();
  engine::Object& finish = marker("Finish", "Finish", engine::Vec3(0.0f, 0.0f, 30.0f));
  const double first = meet(truck, finish);
  advance_to(first + 0.5);
  lift(truck);
  const double second = meet(truck, finish);
  ASSERT_LT(second, first + 1.0) << "the second contact came before the first completion";

  advance_to(first + 1.0 - 0.02);
  EXPECT_FALSE(completed());
  advance_to(first + 1.0);
  EXPECT_TRUE(completed());
  advance_to(second + 3.0);
  EXPECT_EQ(stored(keys::cash), 1000) << "completed once";
  EXPECT_FALSE(failed());
}

}  // namespace
