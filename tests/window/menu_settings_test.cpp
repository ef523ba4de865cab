// The main menu's settings: the Settings button opens the panel with the
// Quality, Music and Effects rows in place of the menu, Back returns, and
// the rows work there, tapped in the window.

#include <gtest/gtest.h>

#include "platform/audio/audio_settings.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "window_game.h"

namespace {

TEST(MenuSettings, SettingsOpensItsRowsInPlaceOfTheMenuAndBackReturns) {
  window_test::WindowGame game;
  game.load("MainMenu");
  auto shown = [&](const char* path) {
    const engine::Object* o = game.find(path);
    return o != nullptr && o->active_in_hierarchy();
  };
  ASSERT_TRUE(shown("/Canvas/Main_Menu_Panel"));
  EXPECT_FALSE(shown("/Canvas/Settings_Panel"));

  game.tap("/Canvas/Main_Menu_Panel/Settings");
  game.frames(1);
  EXPECT_TRUE(shown("/Canvas/Settings_Panel"));
  EXPECT_FALSE(shown("/Canvas/Main_Menu_Panel"));
  for (const char* row :
       {"/Canvas/Settings_Panel/Picture_Quality", "/Canvas/Settings_Panel/Music_Volume",
        "/Canvas/Settings_Panel/Effects_Volume"}) {
    EXPECT_TRUE(shown(row)) << row;
  }
  const float before = game.world().service<engine::AudioSettings>().music_volume();
  game.tap("/Canvas/Settings_Panel/Music_Volume/Quieter");
  game.frames(1);
  EXPECT_LT(game.world().service<engine::AudioSettings>().music_volume(), before);

  game.tap("/Canvas/Settings_Panel/Back");
  game.frames(1);
  EXPECT_FALSE(shown("/Canvas/Settings_Panel"));
  EXPECT_TRUE(shown("/Canvas/Main_Menu_Panel"));
  EXPECT_TRUE(shown("/Canvas/Main_Menu_Panel/Play"));
}

}  // namespace
