#pragma once

#include <string>
#include <string_view>

#include "menu/mm_manager.h"
#include "platform/core/object.h"
#include "platform/prefs/preferences.h"
#include "support/game/game_fixture.h"

namespace menu_tests {

/// A world with the real content installed and the menu types registered,
/// for tests that play the "MainMenu" scene.
class MenuSceneTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  engine::Preferences& prefs() { return world().service<engine::Preferences>(); }
  /// Loads "MainMenu" at once; its scene start has run.
  MM_Manager& load_menu();
  MM_Manager& menu();
  /// An object of the loaded scenes by path; fails the test when absent.
  engine::Object& object(std::string_view path);
  bool shown(std::string_view path) { return object(path).active_self(); }
  /// The name of the active scene, or "" when none.
  std::string active_scene() const;
  /// Clicks the button at `path` as a player would.
  void click(std::string_view path);
  /// The text of the label at `path`.
  std::string label(std::string_view path);
};

/// Paths of the real menu scene.
namespace paths {
inline constexpr std::string_view main_menu = "/Canvas/Main_Menu_Panel";
inline constexpr std::string_view mode_selection = "/Canvas/Mode_Selection";
inline constexpr std::string_view levels_1 = "/Canvas/Level_Selection_1";
inline constexpr std::string_view levels_2 = "/Canvas/Level_Selection_2";
inline constexpr std::string_view levels_3 = "/Canvas/Level_Selection_3";
inline constexpr std::string_view exit_panel = "/Canvas/Exit_Panel";
inline constexpr std::string_view loading = "/Canvas/Loading_Panel";
inline constexpr std::string_view ad_cover = "/Canvas/Ad_Loading_Panel";
inline constexpr std::string_view mode_lock_1 = "/Canvas/Mode_Selection/Mode_Lock_1";
inline constexpr std::string_view mode_lock_2 = "/Canvas/Mode_Selection/Mode_Lock_2";
inline constexpr std::string_view cash = "/Canvas/Cash/Cash_Label";
inline constexpr std::string_view loading_counter = "/Canvas/Loading_Panel/Loading_Counter";
}  // namespace paths

/// "/Canvas/Level_Selection_1/Levels/3" for level 3, ".../Level_Selection_2/Levels/12" for 12.
std::string road_button(int level);
/// "/Canvas/Level_Selection_3/Houses/House_1" for house level 0.
std::string house_button(int house_level);

}  // namespace menu_tests
