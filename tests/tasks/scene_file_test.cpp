// A task component set up from a scene file, as level content sets it up.

#include <memory>

#include <gtest/gtest.h>

#include "platform/media/renderer.h"
#include "platform/scene_io/content_scene_source.h"
#include "platform/ui/slider.h"
#include "state/progress_keys.h"
#include "task_fixture.h"
#include "tasks/stone/crane_break.h"

namespace {

class SceneFileTest : public task_testing::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    world().scenes().set_source(
        std::make_unique<engine::ContentSceneSource>(ROADWORKS_TEST_DIR "/content"));
    ASSERT_TRUE(world().scenes().load_now("CraneYard"));
  }

  /// Drives the crane onto `tile` and returns when the slider moved. (The
  /// crane's task switches the tile's collider off as it counts it, so a
  /// listener added after the task would hear nothing.)
  double break_tile(engine::Object& crane, engine::Object& tile) {
    const engine::Slider& progress = *find("/Canvas/Break_Slider").get_component<engine::Slider>();
    const float before = progress.value();
    crane.set_position(tile.position());
    for (int frame = 0; frame < 8 && progress.value() == before; ++frame) {
      step(1, task_testing::kFrame);
    }
    EXPECT_NE(progress.value(), before) << tile.name() << " was not counted";
    return now();
  }

  engine::Object& find(std::string_view path) {
    engine::Object* found = world().scenes().find(path);
    if (found == nullptr) {
      throw std::runtime_error("no object " + std::string(path));
    }
    return *found;
  }
};

TEST_F(SceneFileTest, CraneFromTheSceneBreaksTwoTilesAndWinsTheLevel) {
  engine::Object& crane = find("/Crane");
  break_tile(crane, find("/Tile_A"));
  EXPECT_EQ(stored(progress_keys::Road), 0);
  const double second = break_tile(crane, find("/Tile_B"));
  EXPECT_EQ(find("/Tile_B").get_component<engine::Renderer>()->material().name, "Broken_Road");
  EXPECT_FLOAT_EQ(find("/Canvas/Break_Slider").get_component<engine::Slider>()->value(), 26.0f);
  EXPECT_EQ(stored(progress_keys::Road), 1);

  advance_to(second + 2.98);
  EXPECT_FALSE(find("/Canvas/Complete_Panel").active_self());
  advance_to(second + 3.0);
  EXPECT_TRUE(find("/Canvas/Complete_Panel").active_self());
  // The dust copies removed themselves after their 1.5 s.
  EXPECT_TRUE(copies_of("Dust", find("/Dust")).empty());
}

}  // namespace
