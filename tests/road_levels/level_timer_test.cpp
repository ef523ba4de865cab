// The level timer, on level 12 of the real scene (its timer runs from set-up
// and no cinematic covers it).

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "road_scene.h"

namespace {

using road_tests::bool_field;
using road_tests::real_field;
using road_tests::set_field;

class LevelTimerTest : public road_tests::RoadSceneTest {
 protected:
  void SetUp() override {
    RoadSceneTest::SetUp();
    load_level(12);
  }
  std::string label() { return director().m_timerLabel->text(); }
  void expire() {
    set_field(director(), "m_leftTime", 0.01);
    step();
  }
};

TEST_F(LevelTimerTest, LabelShowsWholeMinutesAndSecondsWithoutSpaces) {
  struct Case {
    double left_before_frame;
    const char* label;
  };
  const Case cases[] = {
      {480.0, "07:59"},  // time is taken off before the label is written
      {5.2, "00:05"},   {60.5, "01:00"}, {119.99, "01:59"}, {0.5, "00:00"}, {6000.5, "100:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_before_frame);
    set_field(director(), "m_leftTime", c.left_before_frame);
    step();
    EXPECT_EQ(label(), c.label);
    EXPECT_TRUE(director().m_startTimer);
  }
}

// Minutes beyond an int's range (a field set by hand) are held at its end,
// not converted with an overflow.
TEST_F(LevelTimerTest, ATimeBeyondAnIntsMinutesIsHeldAtTheRangesEnd) {
  set_field(director(), "m_leftTime", 1e30);
  step();
  EXPECT_EQ(label().rfind("2147483647:", 0), 0u) << label();
  EXPECT_EQ(errors(), 0u);
}

TEST_F(LevelTimerTest, ExpiryShowsZeroWithSpacesAndFailsTheLevel) {
  expire();
  EXPECT_EQ(label(), "00 : 00");
  EXPECT_FALSE(director().m_startTimer);
  EXPECT_FALSE(bool_field(director(), "Stop"));
  EXPECT_TRUE(bool_field(results(), "isfail"));
  EXPECT_TRUE(object("/Canvas/Failed_Panel").active_self());
  step();
  EXPECT_EQ(object("/Canvas/Failed_Panel/Why").get_component<engine::Text>()->text(), "Time is up");
  EXPECT_EQ(errors(), 0u);
}

TEST_F(LevelTimerTest, TheTimerFailsALevelOncePerLoad) {
  expire();
  const double left = real_field(director(), "m_leftTime");
  ASSERT_LE(left, 0.0);

  // An expired timer stays expired, even when told to run again.
  director().m_startTimer = true;
  run_for(2.0f);
  EXPECT_EQ(real_field(director(), "m_leftTime"), left);
  EXPECT_EQ(label(), "00 : 00");

  // Even with time put back and an undecided result screen, a second expiry
  // does not fail the level again.
  object("/Canvas/Failed_Panel").set_active(false);
  set_field(results(), "isfail", false);
  expire();
  EXPECT_EQ(label(), "00 : 00");
  EXPECT_FALSE(object("/Canvas/Failed_Panel").active_self());
  EXPECT_FALSE(bool_field(results(), "isfail"));
}

TEST_F(LevelTimerTest, StandsStillWhileTimeScaleIsZero) {
  step();
  const double left = real_field(director(), "m_leftTime");
  const std::string shown = label();
  world().time().set_time_scale(0.0f);
  step(600);
  EXPECT_EQ(real_field(director(), "m_leftTime"), left);
  EXPECT_EQ(label(), shown);
  world().time().set_time_scale(1.0f);
  step();
  EXPECT_LT(real_field(director(), "m_leftTime"), left);
}

TEST_F(LevelTimerTest, ExpiryWithoutAResultScreenOnlyStopsTheTimer) {
  object("/Result_Screens").destroy();
  step();
  ASSERT_FALSE(GP_Manager::_instance);
  expire();
  EXPECT_EQ(label(), "00 : 00");
  EXPECT_FALSE(director().m_startTimer);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(LevelTimerTest, ExpiryAfterCompletionChangesNothingVisible) {
  results().CompleteFun();
  expire();
  EXPECT_TRUE(object("/Canvas/Complete_Panel").active_self());
  EXPECT_FALSE(object("/Canvas/Failed_Panel").active_self());
  EXPECT_FALSE(bool_field(results(), "isfail"));
}

}  // namespace
