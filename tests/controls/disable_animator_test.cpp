/*
 * Checks when DisableAnimator switches an animator off. Each test gets an inactive object from
 * hint and activates it itself, so the wait starts at a known moment.
 */
#include <gtest/gtest.h>

#include "controls/animators/disable_animator.h"
#include "controls_fixture.h"
#include "platform/core/world/world.h"
#include "platform/media/animator.h"

namespace {

using engine::Object;

class DisableAnimatorTest : public controls_testing::ControlsTest {
 protected:
  /// An inactive hint object with an animator and the switch-off after `seconds`.
  Object& hint(float seconds) {
    Object& object = make_object("Hint");
    // Inactive before the components are added, so no wait can begin before its time is set.
    object.set_active(false);
    animator = &object.add_component<engine::Animator>();
    object.add_component<DisableAnimator>().time = seconds;
    return object;
  }
  engine::Animator* animator = nullptr;
};

TEST_F(DisableAnimatorTest, WaitsScaledSecondsAfterActivation) {
  Object& object = hint(2.0f);
  ASSERT_TRUE(world().time().set_time_scale(0.5f));
  step(30);  // inactive: no wait runs
  object.set_active(true);
  // At half speed 3.9 s count as 1.95, just short of 2; the next 0.2 s bring it to 2.05.
  run_for(3.9f);
  EXPECT_TRUE(animator->enabled()) << "2 scaled seconds are 4 real ones at half speed";
  run_for(0.2f);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(DisableAnimatorTest, DeactivatingCancelsTheWaitAndReactivatingStartsANewOne) {
  Object& object = hint(1.0f);
  object.set_active(true);
  run_for(0.8f);
  // The first wait would have ended at 1.0 s, inside the next run, which stops at 1.6 s. The new
  // one ends at 1.8 s, before the last run stops at 1.9 s.
  object.set_active(false);
  object.set_active(true);
  run_for(0.8f);
  EXPECT_TRUE(animator->enabled());
  run_for(0.3f);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(DisableAnimatorTest, ZeroTimeSwitchesOffOnTheNextFrame) {
  Object& object = hint(0.0f);
  object.set_active(true);
  EXPECT_TRUE(animator->enabled());
  step();
  EXPECT_FALSE(animator->enabled());
}

}  // namespace
