/*
 * Checks how level_loss keeps one reason for a lost level, tied to the screen it was noted for. A
 * second reason for the same live screen is ignored, a different live screen takes over, and
 * destroying the screen makes noted() answer none.
 */
#include "state/level_loss.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using level_loss::Reason;

class LevelLossTest : public testing_support::EngineTest {
 protected:
  /// A live component standing for one scene load's result screen.
  engine::Ref<engine::Component> screen(const char* name) {
    return engine::Ref<engine::Text>(&world().create_object(name).add_component<engine::Text>());
  }
};

TEST_F(LevelLossTest, TheFirstReasonForALiveScreenStaysUntilThatScreenGoes) {
  engine::Ref<engine::Component> first_load = screen("Result_Screens");
  level_loss::note(first_load, Reason::off_the_road);
  level_loss::note(first_load, Reason::time_up);  // the later loss decides nothing
  EXPECT_EQ(level_loss::noted(), Reason::off_the_road);

  // destroy_now removes the object without a frame being stepped, so noted() has to find the
  // screen dead at the very next call.
  world().destroy_now(first_load->object());
  EXPECT_EQ(level_loss::noted(), Reason::none) << "a reason of a scene load that has ended";

  engine::Ref<engine::Component> second_load = screen("Result_Screens");
  level_loss::note(second_load, Reason::into_the_river);
  EXPECT_EQ(level_loss::noted(), Reason::into_the_river);
}

TEST_F(LevelLossTest, ANewScreenReplacesTheReasonOfAnother) {
  engine::Ref<engine::Component> one = screen("One");
  engine::Ref<engine::Component> other = screen("Other");
  level_loss::note(one, Reason::hit_a_car);
  level_loss::note(other, Reason::time_up);
  EXPECT_EQ(level_loss::noted(), Reason::time_up);
}

TEST_F(LevelLossTest, AnEmptyScreenNotesNothing) {
  engine::Ref<engine::Component> live = screen("Result_Screens");
  level_loss::note(live, Reason::hit_a_car);
  // The live screen's reason has to survive this call: an empty reference does not count as
  // another screen that replaces it.
  level_loss::note(engine::Ref<engine::Component>(), Reason::time_up);
  EXPECT_EQ(level_loss::noted(), Reason::hit_a_car);
}

}  // namespace
