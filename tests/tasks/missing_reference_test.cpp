// Scenes that lack what a task needs: one error line names the missing
// piece, the task's handler or sequence stops there, and nothing crashes.

#include <string>

#include <gtest/gtest.h>

#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "task_fixture.h"
#include "tasks/excavation/car_collision.h"
#include "tasks/stone/stone_trigger.h"

namespace {

using task_testing::MachineRig;

class MissingReferenceTest : public task_testing::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    // TaskTest::TearDown fails a test for each error line in the log. These tests cause such lines
    // on purpose and count them instead.
    errors_expected_ = true;
    build_road_scene(10);
    step(1, task_testing::kFrame);
  }

  std::size_t error_lines_containing(const std::string& text) const {
    return engine::log().count_containing(text, engine::LogLevel::error);
  }
};

TEST_F(MissingReferenceTest, NoResultScreenNamesTheFieldAndTheSequence) {
  results_->object().destroy();
  step(1, task_testing::kFrame);
  engine::Object& mover = machine("Mover");
  mover.add_component<Stone_Trigger>().StoneInTruck = make_object("StoneInTruck", false);
  const double t = meet(mover, marker("Fall", "Stone_Fall", engine::Vec3(0.0f, 0.0f, 30.0f)));
  // A Stone_Fall contact normally completes the level after 3.0 s, so 3.5 s runs past the point
  // where the result screen is needed.
  advance_to(t + 3.5);
  EXPECT_EQ(error_lines_containing("no result screen is registered (GP_Manager._instance)"), 1u);
  EXPECT_EQ(error_lines_containing("Stone_Trigger on /Mover"), 1u);
  EXPECT_EQ(error_lines_containing("Stone_Falling_Delay"), 1u);
}

TEST_F(MissingReferenceTest, ShortListNamesTheEntryInsteadOfReadingPastIt) {
  // The scene builds 32 entries and a "Die" contact plays number 30. Cut to 10, the list ends at
  // index 9.
  director().levelWise.resize(10);
  engine::Object& car = machine("Car");
  car.add_component<Car_Collision>();
  const double t = meet(car, marker("Die", "Die", engine::Vec3(0.0f, 0.0f, 30.0f)));
  EXPECT_EQ(error_lines_containing("GameManager.levelWise has no entry 30 (it holds 10)"), 1u);
  // The fail panel would open 2.5 s after the contact, so by 3.0 s a handler that had carried on
  // would show it.
  advance_to(t + 3.0);
  EXPECT_EQ(errors(), 1u) << "the handler stopped there";
  EXPECT_FALSE(failed());
}

TEST_F(MissingReferenceTest, UnsetAndGoneReferencesNameTheirField) {
  MachineRig rig = make_rig(0.0f, 26.0f, 0.0f);
  // Cleared before the task is attached, while the other references of the rig stay filled.
  rig.dust = {};
  task_testing::attach_crane_break(rig);
  step(1, task_testing::kFrame);
  meet(*rig.machine, road_tile(0));
  EXPECT_EQ(error_lines_containing("Dust_PArticle is not set"), 1u);
  EXPECT_FLOAT_EQ(rig.slider->value(), 0.0f) << "the handler stopped before the count";

  scene_object("Black_Panel").destroy();
  // The director object still exists; only the static reference to it is emptied.
  GameManager::_inst.reset();
  lift(*rig.machine);
  engine::Object& car = machine("Car");
  car.add_component<Car_Collision>();
  meet(car, marker("Stone", "Level_11_Stone", engine::Vec3(0.0f, 0.0f, 30.0f)));
  EXPECT_EQ(error_lines_containing("no level director is registered (GameManager._inst)"), 1u);
}

}  // namespace
