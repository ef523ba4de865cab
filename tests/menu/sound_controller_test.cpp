/*
 * Checks that a SoundController pauses audio while its object is active, and that a pause made
 * with the menu's button outlasts the menu, since it is kept in a world service and not in the
 * scene.
 */
#include <gtest/gtest.h>

#include "menu/sound_controller.h"
#include "menu_scene.h"
#include "platform/audio/audio_settings.h"

namespace menu_tests {
namespace {

using SoundControllerTest = MenuSceneTest;

TEST_F(SoundControllerTest, AudioIsPausedExactlyWhileItsObjectIsActive) {
  auto& audio = world().service<engine::AudioSettings>();
  engine::Object& panel = world().create_object("Quiet_Panel");
  // Switched off before the component is added, so that adding it does not already pause the
  // audio.
  panel.set_active(false);
  panel.add_component<SoundController>();
  EXPECT_FALSE(audio.paused());
  panel.set_active(true);
  EXPECT_TRUE(audio.paused());
  panel.set_active(false);
  EXPECT_FALSE(audio.paused());
}

TEST_F(SoundControllerTest, TheMenuSoundOffButtonKeepsTheGameSilentAfterTheMenuEnds) {
  load_menu();
  click("/Canvas/Sound_On_Btn");
  ASSERT_TRUE(world().scenes().load_now("GamePlay"));
  EXPECT_TRUE(world().service<engine::AudioSettings>().paused());
}

}  // namespace
}  // namespace menu_tests
