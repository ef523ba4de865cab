// The window's session on the real content: the game's logic in fixed steps
// whatever the frame rate, and clicks that act where they land, once.

#include "app/window/window_session.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "window_game.h"

namespace {

using window_test::WindowGame;

constexpr const char* kTurret = "/Levels/Level_2/Crane/CraneBase/Turret";
constexpr const char* kSwingLeft = "/Levels/Level_2/Crane/ControlPanel/SwingLeft";

/// Holds the crane's swing button with the mouse for one second of wall
/// time while the window draws `fps` frames a second, and returns how far
/// the jib turned.
float swing_for_one_second(int fps) {
  WindowGame game;
  game.set_pref("level", 1);
  game.load("GamePlay");
  game.tap("/Canvas/Objective_Panels/Objective_Panel_2/OK");
  game.frames(2);
  engine::Object* turret = game.find(kTurret);
  EXPECT_NE(turret, nullptr);
  if (turret == nullptr) {
    return 0.0f;
  }
  const float from = turret->local_euler_angles().y;
  float x = 0;
  float y = 0;
  EXPECT_TRUE(game.centre_of(kSwingLeft, x, y));
  game.press(x, y);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  const auto frame = std::chrono::microseconds(1'000'000 / fps);
  while (Clock::now() - start < std::chrono::seconds(1)) {
    std::this_thread::sleep_for(frame);  // the drawing's share of the frame
    const auto now = Clock::now();
    game.session().advance(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  game.release(x, y);
  return turret->local_euler_angles().y - from;
}

TEST(WindowFixedStepTest, AHeldPartTurnsAsFarInOneSecondAtTwoHundredAndAtThirtyFrames) {
  const float fast = swing_for_one_second(200);
  const float slow = swing_for_one_second(30);
  // 0.4 degrees a step, 60 steps a second: about 24 degrees either way. The
  // wall clock's start and end are not on a step, hence a step or two of play.
  EXPECT_NEAR(fast, 24.0f, 1.3f);
  EXPECT_NEAR(slow, 24.0f, 1.3f);
  EXPECT_NEAR(fast, slow, 1.3f);
}

class WindowClickTest : public ::testing::Test {
 protected:
  /// Counts the clicks of the button at `path`.
  int* count_clicks(std::string_view path) {
    engine::Object* object = game_.find(path);
    EXPECT_NE(object, nullptr) << path;
    auto* button = object != nullptr ? object->get_component<engine::Button>() : nullptr;
    EXPECT_NE(button, nullptr) << path;
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    if (button != nullptr) {
      button->on_click_event.add_listener([counter] { ++*counter; });
    }
    return counter.get();
  }
  bool active(std::string_view path) {
    engine::Object* o = game_.find(path);
    return o != nullptr && o->active_in_hierarchy();
  }

  WindowGame game_;
  std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(WindowClickTest, PressAndReleaseInOneFrameClickOnceOnTheFirstTry) {
  game_.load("MainMenu");
  int* play = count_clicks("/Canvas/Main_Menu_Panel/Play");
  game_.tap("/Canvas/Main_Menu_Panel/Play");
  game_.frames(1);
  EXPECT_EQ(*play, 1);
  EXPECT_TRUE(active("/Canvas/Ad_Loading_Panel"));
}

TEST_F(WindowClickTest, PressAndReleaseInConsecutiveFramesClickOnce) {
  game_.load("MainMenu");
  int* play = count_clicks("/Canvas/Main_Menu_Panel/Play");
  float x = 0;
  float y = 0;
  ASSERT_TRUE(game_.centre_of("/Canvas/Main_Menu_Panel/Play", x, y));
  game_.press(x, y);
  game_.frames(1);
  game_.release(x, y);
  game_.frames(1);
  EXPECT_EQ(*play, 1);
  EXPECT_TRUE(active("/Canvas/Ad_Loading_Panel"));
}

TEST_F(WindowClickTest, ASecondTapInTheSameFrameLandsOnWhatTheFirstOneOpened) {
  // Play shows a cover at once: a quick second tap at the same place
  // meets the cover, not Play again.
  game_.load("MainMenu");
  int* play = count_clicks("/Canvas/Main_Menu_Panel/Play");
  game_.tap("/Canvas/Main_Menu_Panel/Play");
  float x = 0;
  float y = 0;
  game_.press(x = game_.session().fit().to_window_x(0), y = game_.session().fit().to_window_y(20));
  game_.release(x, y);
  game_.frames(1);
  EXPECT_EQ(*play, 1);
}

TEST_F(WindowClickTest, APressFromASceneThatEndedNeverClicksInTheNextOne) {
  game_.set_pref("level", 0);
  game_.load("GamePlay");
  game_.tap("/Canvas/Objective_Panels/Objective_Panel_1/OK");
  game_.frames(2);
  game_.tap("/Canvas/Pause_Btn");
  game_.frames(2);
  ASSERT_TRUE(active("/Canvas/Pause_Panel"));
  float x = 0;
  float y = 0;
  ASSERT_TRUE(game_.centre_of("/Canvas/Pause_Panel/Restart", x, y));
  int* restart = count_clicks("/Canvas/Pause_Panel/Restart");
  game_.press(x, y);
  game_.frames(1);
  // The scene reloads under the finger (as Restart itself would).
  ASSERT_TRUE(game_.world().scenes().load_now("GamePlay"));
  game_.frames(2);
  int* ok = count_clicks("/Canvas/Objective_Panels/Objective_Panel_1/OK");
  int* restart_now = count_clicks("/Canvas/Pause_Panel/Restart");
  game_.release(x, y);
  game_.frames(1);
  EXPECT_EQ(*restart, 0);
  EXPECT_EQ(*restart_now, 0);
  EXPECT_EQ(*ok, 0);
  // And the new scene's first tap works at once.
  game_.tap("/Canvas/Objective_Panels/Objective_Panel_1/OK");
  game_.frames(1);
  EXPECT_EQ(*ok, 1);
}

}  // namespace
