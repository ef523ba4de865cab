// Every sound the content gives an audio source has its clip file in
// content/audio/, so that the window build plays it rather than reporting it
// missing. The scenes are built from the real content, templates and
// overrides resolved, and every source is read, on inactive objects too.

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"

namespace {

class AudioClipsTest : public content_tests::RealContentTest {
 protected:
  /// Clip name -> where it was first seen ("GamePlay: /Level_1/Dust_Sound").
  void collect(const std::string& scene) {
    world().scenes().for_each_component(
        engine::ComponentReach::all, [&](engine::Component& component) {
          if (auto* source = dynamic_cast<engine::AudioSource*>(&component)) {
            ++sources_;
            clips_.emplace(source->clip(), scene + ": " + component.object().path());
          }
          return true;
        });
  }

  std::map<std::string, std::string> clips_;
  int sources_ = 0;
};

TEST_F(AudioClipsTest, EveryClipAnAudioSourceNamesIsAFileInTheAudioFolder) {
  const int scenes = world().scenes().build_count();
  ASSERT_EQ(scenes, 5);
  for (int i = 0; i < scenes; ++i) {
    const std::string name = *world().scenes().name_at(i);
    ASSERT_TRUE(world().scenes().load_now(name)) << name;
    collect(name);
  }
  ASSERT_GT(sources_, 40) << "the scenes' sound sources were not reached";

  const std::filesystem::path audio = std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content/audio";
  for (const auto& [clip, where] : clips_) {
    EXPECT_FALSE(clip.empty()) << "an audio source with no clip at " << where;
    if (clip.empty()) {
      continue;
    }
    const bool found = std::filesystem::is_regular_file(audio / (clip + ".ogg")) ||
                       std::filesystem::is_regular_file(audio / (clip + ".wav"));
    EXPECT_TRUE(found) << "clip \"" << clip << "\" (" << where << ") has no file in " << audio;
  }
}

}  // namespace
