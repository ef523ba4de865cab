/*
 * Checks the level countdown as free functions working on fields the caller owns. reset() fills
 * the fields, and each run_frame() takes the frame's time off, splits the rest into minutes and
 * seconds and writes the label. It returns true only in the frame where the time runs out.
 */
#include "state/level_timer.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

/// The fields a controller keeps, with a label on an object of its own.
class LevelTimerFunctionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    label_ = &world().create_object("Timer").add_component<engine::Text>();
    label_->set_text("scene text");
    level_timer::reset(fields());
  }
  // The result refers to the fixture's own members, so what reset() and run_frame() write shows up
  // in left, minutes, seconds and running.
  level_timer::Fields fields() { return {left, minutes, seconds, running}; }
  bool frame(float dt) {
    return level_timer::run_frame(fields(), dt, engine::Ref<engine::Text>(label_));
  }
  std::string label() const { return label_->text(); }

  float left = 0.0f;
  int minutes = 1;
  int seconds = 0;
  bool running = false;
  engine::Text* label_ = nullptr;
};

TEST_F(LevelTimerFunctionTest, ResetGivesEightFullMinutesAndLeavesTheRunFlag) {
  EXPECT_EQ(left, 480.0f);
  EXPECT_EQ(minutes, 8);
  EXPECT_EQ(seconds, 0);
  EXPECT_FALSE(running);
  EXPECT_FALSE(frame(1.0f));
  EXPECT_EQ(left, 480.0f) << "a stopped timer does not count";
  EXPECT_EQ(label(), "scene text") << "nor does it touch the label";
}

TEST_F(LevelTimerFunctionTest, TimesLeftAfterAFrameShowAsTwoDigitMinutesAndSeconds) {
  struct Case {
    float left_before;
    float dt;
    int minutes;
    int seconds;
    const char* text;
  };
  // Fractions of a second are cut off after the subtraction: 480 - 0.5 = 479.5 gives 7 minutes and
  // 59 seconds. Minutes are padded to two digits but may grow to three, as 6000.25 s gives 100:00.
  const std::vector<Case> cases = {
      {480.0f, 0.5f, 7, 59, "07:59"}, {5.7f, 0.5f, 0, 5, "00:05"},
      {60.5f, 0.25f, 1, 0, "01:00"},  {120.0f, 0.01f, 1, 59, "01:59"},
      {1.0f, 0.5f, 0, 0, "00:00"},    {6000.5f, 0.25f, 100, 0, "100:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    left = c.left_before;
    running = true;
    EXPECT_FALSE(frame(c.dt));
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(label(), c.text);
    EXPECT_TRUE(running);
  }
}

TEST_F(LevelTimerFunctionTest, RunningOutShowsZeroWithSpacesStopsAndStaysExpired) {
  // 0.25 - 0.5 falls below zero within one frame, so the end is reached without ever landing on
  // exactly 0.
  left = 0.25f;
  running = true;
  EXPECT_TRUE(frame(0.5f)) << "the frame the time runs out";
  EXPECT_EQ(label(), "00 : 00");
  EXPECT_FALSE(running);
  const float left_after = left;
  EXPECT_LE(left_after, 0.0f);

  running = true;  // Resume on an expired timer
  EXPECT_FALSE(frame(0.5f)) << "it runs out once";
  EXPECT_EQ(left, left_after);
  EXPECT_EQ(label(), "00 : 00");
}

TEST_F(LevelTimerFunctionTest, AFrameOfNoScaledTimeChangesNothingButTheLabel) {
  running = true;
  EXPECT_FALSE(frame(0.0f));
  EXPECT_EQ(left, 480.0f);
  EXPECT_EQ(label(), "08:00");
}

TEST_F(LevelTimerFunctionTest, AMissingLabelNamesTheField) {
  running = true;
  EXPECT_THROW(
      {
        try {
          level_timer::run_frame(fields(), 0.5f, engine::Ref<engine::Text>());
        } catch (const engine::MissingReference& e) {
          EXPECT_STREQ(e.what(), "m_timerLabel is not set");
          // Thrown again so that EXPECT_THROW sees the exception after its text has been compared.
          throw;
        }
      },
      engine::MissingReference);
}

}  // namespace
