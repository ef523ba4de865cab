// The building site behind the menu: only something to look at, and its
// machines built so that what the cinematics move still looks right.

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "menu_scene.h"

namespace menu_tests {
namespace {

// What an object of the background may carry: a look, the cinematics' own
// pieces, and the animators that only move a look.
const std::set<std::string_view> kVisualTypes = {"Renderer", "Camera",           "PlayableDirector",
                                                 "Text",     "RotateGameObject", "WalkCycle"};

void expect_visual_only(const engine::Object& object, const std::string& path) {
  for (const auto& component : object.components()) {
    EXPECT_TRUE(kVisualTypes.contains(component->type_name()))
        << path << " carries a " << component->type_name()
        << ": the menu's site is only looked at, so it has no colliders, sounds or controls";
  }
  for (const auto& child : object.children()) {
    expect_visual_only(*child, path + "/" + child->name());
  }
}

using BackgroundSiteTest = MenuSceneTest;

TEST_F(BackgroundSiteTest, NothingInTheBackgroundCanBeHitHeardOrDriven) {
  load_menu();
  expect_visual_only(object("/Background"), "/Background");
}

TEST_F(BackgroundSiteTest, TheExcavatorsBucketReachesTheGroundWhenTheArmDigsAndRisesAfter) {
  load_menu();
  // The morning timeline turns the arm from 0 to 35 degrees down and back
  // every 3 s; the bucket hangs from the stick at the boom's far end.
  const std::string arm = "/Background/Cinematic_New/Excavator/Body/Arm";
  const engine::Object& bucket = object(arm + "/Boom/Stick/Bucket");
  float lowest = 1e9f;
  float highest = -1e9f;
  float deepest_angle = 0.0f;
  for (int frame = 0; frame < 200; ++frame) {  // a whole swing and a little more
    step();
    const float y = bucket.position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    deepest_angle = std::max(deepest_angle, object(arm).local_euler_angles().x);
  }
  ASSERT_GT(deepest_angle, 34.0f) << "the arm never went all the way down";
  EXPECT_LT(lowest, 0.5f) << "the bucket digs in the air";
  EXPECT_GT(lowest, -0.8f) << "the bucket sinks out of sight";
  EXPECT_GT(highest, 1.5f) << "the bucket never leaves the dig";
}

}  // namespace
}  // namespace menu_tests
