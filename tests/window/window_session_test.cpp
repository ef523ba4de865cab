// The window's session on the real content: the game's logic in fixed steps
// whatever the frame rate, and clicks that act where they land, once.

#include "app/window/window_session.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "app/window/window_gamepad.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_controls.h"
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

TEST_F(WindowClickTest, AReleaseOverAFullScreenAdThatOpenedMeanwhileClicksNothingUnderIt) {
  // The menu as the game reaches it, with the ad manager of the start-up.
  game_.load("StartUp");
  for (int i = 0; i < 60 * 30 && !active("/Canvas/Main_Menu_Panel/Exit"); ++i) {
    game_.frames(1);
  }
  ASSERT_TRUE(active("/Canvas/Main_Menu_Panel/Exit"));
  game_.seconds(3.0);  // the interstitial has loaded
  int* exit = count_clicks("/Canvas/Main_Menu_Panel/Exit");
  float x = 0;
  float y = 0;
  ASSERT_TRUE(game_.centre_of("/Canvas/Main_Menu_Panel/Exit", x, y));
  game_.press(x, y);
  ASSERT_NE(AdsManager::instance.get(), nullptr);
  AdsManager::instance->showAdmobInterstitial();
  for (int i = 0; i < 60 && !game_.ads().covering(); ++i) {
    game_.frames(1);
  }
  ASSERT_TRUE(game_.ads().covering()) << "no interstitial came";
  game_.release(x, y);  // lands on the ad
  game_.frames(2);
  EXPECT_EQ(*exit, 0) << "the click went through the ad to the button under it";
  EXPECT_FALSE(active("/Canvas/Exit_Panel"));

  // Once the ad is closed, the next tap on Exit acts at once.
  const render::UiRect close = render::AdOverlay::close_button(game_.session().screen());
  const float cx = game_.session().fit().to_window_x(close.x);
  const float cy = game_.session().fit().to_window_y(close.y);
  for (int i = 0; i < 60 * 30 && game_.ads().covering(); ++i) {
    game_.press(cx, cy);  // the close button works once the ad has played
    game_.release(cx, cy);
    game_.frames(1);
  }
  ASSERT_FALSE(game_.ads().covering());
  game_.tap("/Canvas/Main_Menu_Panel/Exit");
  game_.frames(1);
  EXPECT_EQ(*exit, 1);
  EXPECT_TRUE(active("/Canvas/Exit_Panel"));
}

}  // namespace

namespace {

using window_test::WindowGame;

engine::DrivingControls* driving_controls(WindowGame& game) {
  engine::Object* o = game.find("/Canvas/Driving_Controls");
  return o != nullptr ? o->get_component<engine::DrivingControls>() : nullptr;
}

class WindowTouchAndGamepadTest : public ::testing::Test {
 protected:
  void start_level_one() {
    game_.set_pref("level", 0);
    game_.load("GamePlay");
    game_.tap("/Canvas/Objective_Panels/Objective_Panel_1/OK");
    game_.frames(2);
  }
  WindowGame game_;
};

TEST_F(WindowTouchAndGamepadTest, TwoFingersHoldGasAndAPadButtonAtOnceAndLetGoOneByOne) {
  start_level_one();
  float gx = 0;
  float gy = 0;
  float sx = 0;
  float sy = 0;
  ASSERT_TRUE(game_.centre_of("/Canvas/Driving_Controls/Touch_Buttons/Gas", gx, gy));
  ASSERT_TRUE(game_.centre_of("/Levels/Level_1/Backhoe/ControlPanel/SwingLeft", sx, sy));
  auto& s = game_.session();
  s.handle(WindowGame::finger(SDL_FINGERDOWN, 1, gx, gy, 960, 540));
  s.handle(WindowGame::finger(SDL_FINGERDOWN, 2, sx, sy, 960, 540));
  game_.frames(1);
  EXPECT_EQ(s.pressed().size(), 2u) << "both fingers hold their button";
  engine::Object* swing = game_.find("/Levels/Level_1/Backhoe/Chassis/Swing");
  ASSERT_NE(swing, nullptr);
  const float before = swing->local_euler_angles().y;
  game_.seconds(0.5);
  EXPECT_NE(swing->local_euler_angles().y, before) << "the arm swings while the gas is held";
  s.handle(WindowGame::finger(SDL_FINGERUP, 2, sx, sy, 960, 540));
  EXPECT_EQ(s.pressed().size(), 1u) << "the gas finger still holds";
  s.handle(WindowGame::finger(SDL_FINGERUP, 1, gx, gy, 960, 540));
  EXPECT_TRUE(s.pressed().empty());
}

TEST_F(WindowTouchAndGamepadTest, TheTriggersDriveAndTheFaceButtonsHoldTheRightPad) {
  start_level_one();
  engine::DrivingControls* controls = driving_controls(game_);
  ASSERT_NE(controls, nullptr);
  // Y holds the first button of the right-hand pad: the backhoe's boom up.
  const engine::Button* boom =
      app::Gamepad::pad_button(game_.session().ui(), SDL_CONTROLLER_BUTTON_Y);
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->object().name(), "BoomUp");
  const engine::Button* first_left =
      app::Gamepad::pad_button(game_.session().ui(), SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_NE(first_left, nullptr);
  EXPECT_EQ(first_left->object().name(), "FrontArmUp");

  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  game_.session().handle(e);
  engine::Object* boom_part = game_.find("/Levels/Level_1/Backhoe/Chassis/Swing/Boom");
  ASSERT_NE(boom_part, nullptr);
  const float before = boom_part->local_euler_angles().x;
  game_.seconds(0.5);
  EXPECT_NE(boom_part->local_euler_angles().x, before) << "Y held raises the boom";
  e.type = SDL_CONTROLLERBUTTONUP;
  game_.session().handle(e);
  game_.frames(1);
  const float stopped = boom_part->local_euler_angles().x;
  game_.seconds(0.3);
  EXPECT_FLOAT_EQ(boom_part->local_euler_angles().x, stopped) << "let go, it stops";

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 30000;
  game_.session().handle(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = -30000;
  game_.session().handle(axis);
  game_.seconds(0.5);
  EXPECT_LT(controls->steer(), 0.0f) << "the stick to the left steers left";
}

}  // namespace

namespace {

TEST(WindowHighDensityTest, AClickInTheWindowsPointsLandsOnTheButtonDrawnThereInPixels) {
  // A window of 960x540 points drawn in 1920x1080 pixels: mouse events come
  // in points, the canvas is laid out in pixels.
  window_test::WindowGame game(1920, 1080);
  game.session().set_window_size(1920, 1080, 960);
  game.load("MainMenu");
  float x = 0;
  float y = 0;
  ASSERT_TRUE(game.centre_of("/Canvas/Main_Menu_Panel/Exit", x, y));  // in pixels
  int exits = 0;
  game.find("/Canvas/Main_Menu_Panel/Exit")
      ->get_component<engine::Button>()
      ->on_click_event.add_listener([&exits] { ++exits; });
  game.press(x / 2, y / 2);
  game.release(x / 2, y / 2);
  game.frames(1);
  EXPECT_EQ(exits, 1);
}

}  // namespace
