#pragma once

#include <string>
#include <string_view>

#include "house_levels/gameplay_handler.h"
#include "platform/core/object.h"
#include "platform/prefs/preferences.h"
#include "support/game/game_fixture.h"

namespace house_tests {

/// A world on the real content, for tests that play the "HouseConstruction"
/// scene as the menu starts it.
class HouseSceneTest : public testing_support::GameTest {
 protected:
  engine::WorldOptions options() const override;

  engine::Preferences& prefs() { return world().service<engine::Preferences>(); }
  /// Chooses `house_level` as the menu does and loads the scene at once.
  GamePlay_Handler& load_house(int house_level);
  /// Plays the opening cutscene to its end, where it starts the level.
  void play_opening();
  GamePlay_Handler& handler();
  /// An object of the loaded scenes by path; fails the test when absent.
  engine::Object& object(std::string_view path);
  bool exists(std::string_view path) const;
  bool shown(std::string_view path) { return object(path).active_in_hierarchy(); }
  /// The name of the active scene, or "" when none.
  std::string active_scene() const;
};

/// Seconds of the opening and final cutscenes, with a margin.
inline constexpr float kCutsceneSeconds = 6.5f;

namespace paths {
inline constexpr std::string_view player = "/Player";
inline constexpr std::string_view player_controls = "/Canvas/Player_Controls";
inline constexpr std::string_view driving_camera = "/Cameras/Driving_Camera";
inline constexpr std::string_view driving_controls = "/Canvas/Driving_Controls";
inline constexpr std::string_view old_house = "/Demolish_House";
inline constexpr std::string_view complete_panel = "/Canvas/LevelComplete_Panel";
inline constexpr std::string_view pause_panel = "/Canvas/Pause_Panel";
inline constexpr std::string_view statement_panel = "/Canvas/Statement_Panel";
inline constexpr std::string_view timer_label = "/Canvas/Timer_Label";
}  // namespace paths

}  // namespace house_tests
