// The player's music and effects levels kept in the window's settings file:
// read when the window opens, written once the player has stopped changing
// them, with the file's other settings left as they were.

#include "app/window/window_volumes.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/window/window_settings.h"
#include "platform/audio/audio_settings.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

class WindowVolumesTest : public testing_support::EngineTest {};

TEST_F(WindowVolumesTest, TheSavedLevelsApplyAndAChangeIsWrittenOnceItSettles) {
  testing_support::TempDir dir;
  app::WindowSettings saved;
  saved.width = 800;
  saved.fullscreen = true;
  saved.music_volume = 0.25f;
  saved.save(dir.path());
  auto& audio = world().service<engine::AudioSettings>();
  {
    app::WindowVolumes volumes(world(), dir.path());
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1.0f);

    audio.set_effects_volume(0.5f);
    volumes.frame(0.2f);
    audio.set_effects_volume(0.4f);  // still changing: not yet written
    volumes.frame(0.4f);
    EXPECT_FLOAT_EQ(app::WindowSettings::load(dir.path()).effects_volume, 1.0f);
    volumes.frame(0.2f);
    const app::WindowSettings written = app::WindowSettings::load(dir.path());
    EXPECT_FLOAT_EQ(written.effects_volume, 0.4f);
    EXPECT_FLOAT_EQ(written.music_volume, 0.25f);
    EXPECT_EQ(written.width, 800) << "the window's other settings are kept";
    EXPECT_TRUE(written.fullscreen);

    audio.set_music_volume(0.8f);  // the window closes before it settles
  }
  EXPECT_FLOAT_EQ(app::WindowSettings::load(dir.path()).music_volume, 0.8f);
  audio.set_music_volume(0.1f);  // no window any more: nothing is written
  EXPECT_FLOAT_EQ(app::WindowSettings::load(dir.path()).music_volume, 0.8f);
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
