// A scene file that carries a timeline player and a typewriter, read from
// content/ beside this test the way the game reads its own content.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/media/timeline/playable_director.h"
#include "platform/ui/text.h"
#include "presentation_fixture.h"

namespace {

class CinematicSceneTest : public presentation_test::PresentationTest {
 protected:
  // The base set-up asks for these options too: with a content folder given, it does not point the
  // timeline service at the tests' own timelines folder.
  engine::WorldOptions options() const override {
    engine::WorldOptions o;
    o.content_dir = std::filesystem::path(ROADWORKS_TEST_DIR) / "content";
    return o;
  }
  void SetUp() override {
    PresentationTest::SetUp();
    ASSERT_TRUE(world().scenes().load_now("Cinematic"));
  }
  // The result is dereferenced unchecked, so the path must exist in the loaded scene.
  engine::Object& find(const char* path) { return *world().scenes().find(path); }
};

TEST_F(CinematicSceneTest, ThePlayerStartsOnAwakeAndDrivesItsBoundObjects) {
  const auto& subtitle = *find("/Canvas/Subtitle").get_component<engine::Text>();
  engine::Object& worker = find("/Worker");
  run_for(0.75f);
  EXPECT_EQ(subtitle.text(), "Break the old road");
  EXPECT_FALSE(worker.active_self());
  // The worker appears between 0.75 s and 1.25 s of play, so these two checks bracket its
  // activation.
  run_for(0.5f);
  EXPECT_TRUE(worker.active_self());
  run_for(2.0f);
  EXPECT_EQ(subtitle.text(), "") << "after its clip the subtitle is cleared";
  EXPECT_EQ(find("/Cutscene").get_component<engine::PlayableDirector>()->state_name(), "Playing")
      << "wrap mode Hold";
  EXPECT_EQ(errors(), 0u);
}

TEST_F(CinematicSceneTest, TheTypewriterTakesTheLabelsTextFromTheScene) {
  const auto& caption = *find("/Canvas/Caption").get_component<engine::Text>();
  EXPECT_EQ(caption.text(), "L");
  run_for(0.5f);
  // Two more characters in half a second means at most 0.25 s each; the other five then fit easily
  // into the next two seconds.
  EXPECT_EQ(caption.text(), "Lev");
  run_for(2.0f);
  EXPECT_EQ(caption.text(), "Level 11");
}

}  // namespace
