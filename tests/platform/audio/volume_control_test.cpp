// The player's sound settings: a music or effects control steps its level
// in tenths and shows it on its slider; a slider moved some other way sets
// the level; each change is told to the listener the window saves with.

#include "platform/audio/volume_control.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_settings.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

namespace {

class VolumeControlTest : public testing_support::EngineTest {
 protected:
  engine::VolumeControl& control(const char* group, engine::Slider*& slider) {
    engine::Object& row = world().create_object(std::string(group) + "_Volume");
    row.set_active(false);
    slider = &row.add_component<engine::Slider>();
    auto& made = row.add_component<engine::VolumeControl>();
    set_field(made, "group", group);
    set_field(made, "slider", engine::Value(engine::Ref<engine::Component>(*slider)));
    row.set_active(true);
    step();
    return made;
  }

  engine::AudioSettings& settings() { return world().service<engine::AudioSettings>(); }
};

TEST_F(VolumeControlTest, ButtonsStepTheLevelInTenthsBetweenSilenceAndFull) {
  engine::Slider* slider = nullptr;
  auto& music = control("music", slider);
  std::vector<std::pair<float, float>> told;
  settings().set_volumes_listener([&](float m, float e) { told.emplace_back(m, e); });
  music.louder();  // already full: nothing changes, nothing is told
  EXPECT_FLOAT_EQ(settings().music_volume(), 1.0f);
  EXPECT_TRUE(told.empty());
  for (int i = 0; i < 3; ++i) {
    music.quieter();
  }
  EXPECT_NEAR(settings().music_volume(), 0.7f, 1e-5f);
  EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(settings().effects_volume(), 1.0f) << "the other level stays";
  ASSERT_EQ(told.size(), 3u);
  EXPECT_NEAR(told.back().first, 0.7f, 1e-5f);
  for (int i = 0; i < 12; ++i) {
    music.quieter();
  }
  EXPECT_FLOAT_EQ(settings().music_volume(), 0.0f);
  // From a level between steps the next press lands on a whole step.
  settings().set_music_volume(0.33f);
  music.louder();
  EXPECT_NEAR(settings().music_volume(), 0.4f, 1e-5f);
}

TEST_F(VolumeControlTest, ASliderMovedElsewhereSetsTheLevelAndALevelSetElsewhereShows) {
  engine::Slider* slider = nullptr;
  control("effects", slider);
  slider->set_value(0.25f);  // dragged, or set through automation
  step();
  EXPECT_FLOAT_EQ(settings().effects_volume(), 0.25f);
  settings().set_effects_volume(0.6f);  // the window read its settings file
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_FLOAT_EQ(settings().effects_volume(), 0.6f);
}

TEST_F(VolumeControlTest, AnUnknownGroupIsOneErrorLineAndSetsTheEffects) {
  engine::Slider* slider = nullptr;
  auto& odd = control("voices", slider);
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("group \"voices\" is neither \"music\" nor \"effects\""));
  odd.quieter();
  EXPECT_NEAR(settings().effects_volume(), 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(settings().music_volume(), 1.0f);
}

}  // namespace
