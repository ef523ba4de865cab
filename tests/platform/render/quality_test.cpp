/*
 * Checks the quality presets: their names, the device level that picks one, and the order of their
 * costs.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

namespace {

using render::Quality;

TEST(Quality, PresetsAreNamedAndTheDeviceLevelPicksOne) {
  for (const Quality q : {Quality::low, Quality::medium, Quality::high}) {
    EXPECT_EQ(render::quality_from_name(render::quality_name(q)), q);
  }
  // Names match exactly: a capital, a trailing space or an empty string gives no preset rather
  // than a default.
  for (const char* wrong : {"", "High", "ultra", "low "}) {
    EXPECT_FALSE(render::quality_from_name(wrong).has_value()) << wrong;
  }
  // Levels up to 1, -1 included, give low and 2 to 5 give medium; high comes from none of the
  // levels listed.
  const struct {
    int level;
    Quality quality;
  } kLevels[] = {{-1, Quality::low},   {0, Quality::low},    {1, Quality::low},
                 {2, Quality::medium}, {3, Quality::medium}, {4, Quality::medium},
                 {5, Quality::medium}};
  for (const auto& [level, quality] : kLevels) {
    EXPECT_EQ(render::quality_for_level(level), quality) << "level " << level;
  }
}

TEST(Quality, EachPresetCostsMoreAndShowsMoreThanTheOneBelow) {
  const auto low = render::settings_of(Quality::low);
  const auto medium = render::settings_of(Quality::medium);
  const auto high = render::settings_of(Quality::high);
  EXPECT_EQ(low.shadow_size, 0) << "no shadows on low";
  EXPECT_EQ(low.samples, 0) << "no multisampling on low";
  EXPECT_GT(medium.shadow_size, 0);
  EXPECT_GE(high.shadow_size, medium.shadow_size);
  EXPECT_GE(high.shadow_taps, medium.shadow_taps);
  EXPECT_GE(high.samples, medium.samples);
  EXPECT_EQ(high.samples, 4);
  // Low has to stay strictly below medium here, while medium and high may show the same number.
  EXPECT_LT(low.particles, medium.particles);
  EXPECT_LE(medium.particles, high.particles);
  EXPECT_LE(low.fog_reach, high.fog_reach);
  EXPECT_LT(low.render_scale, 1.0f);
  EXPECT_EQ(high.render_scale, 1.0f) << "multisampled at the window's own size";
}

}  // namespace
