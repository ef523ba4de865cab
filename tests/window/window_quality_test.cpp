// The player's picture quality kept in the window's settings file: a
// choice made in a quality row is applied to the drawing at once and
// written to window.json with the file's other settings left as they were,
// and read back it is the preset the next window draws with.

#include "app/window/window_quality.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/window_settings.h"
#include "platform/render/quality.h"
#include "platform/ui/picture_quality.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

class WindowQualityTest : public testing_support::EngineTest {};

TEST_F(WindowQualityTest, AChoiceIsAppliedAtOnceWrittenAndReadBack) {
  testing_support::TempDir dir;
  app::WindowSettings saved;
  saved.width = 800;
  saved.music_volume = 0.25f;
  saved.save(dir.path());
  auto& setting = world().service<engine::PictureQuality>();
  std::vector<render::Quality> applied;
  {
    app::WindowQuality quality(world(), dir.path(),
                               [&](render::Quality chosen) { applied.push_back(chosen); });
    quality.drawn_with(render::Quality::medium);  // the device's own choice
    EXPECT_EQ(setting.quality(), "medium");
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(app::WindowSettings::load(dir.path()).quality, "") << "not chosen: not written";

    setting.choose("low");
    EXPECT_EQ(applied, (std::vector<render::Quality>{render::Quality::low}));
    const app::WindowSettings written = app::WindowSettings::load(dir.path());
    EXPECT_EQ(written.quality, "low");
    EXPECT_EQ(written.width, 800) << "the window's other settings are kept";
    EXPECT_FLOAT_EQ(written.music_volume, 0.25f);

    setting.choose("fancy");  // refused before it reaches the window
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(app::WindowSettings::load(dir.path()).quality, "low");
  }
  // Read back as the next window opens: the preset it draws with.
  const std::optional<render::Quality> next =
      render::quality_from_name(app::WindowSettings::load(dir.path()).quality);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, render::Quality::low);

  setting.choose("high");  // no window any more: nothing applied or written
  EXPECT_EQ(applied.size(), 1u);
  EXPECT_EQ(app::WindowSettings::load(dir.path()).quality, "low");
  EXPECT_EQ(errors(), 1u);  // the refused name
}

TEST_F(WindowQualityTest, ARunThatKeepsNothingAppliesTheChoiceAndWritesNoFile) {
  std::vector<render::Quality> applied;
  app::WindowQuality quality(world(), {},
                             [&](render::Quality chosen) { applied.push_back(chosen); });
  world().service<engine::PictureQuality>().choose("high");
  EXPECT_EQ(applied, (std::vector<render::Quality>{render::Quality::high}));
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
