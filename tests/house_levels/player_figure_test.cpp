// The house scene's player shows as a person whose legs and arms swing while
// he walks and rest when he stands, without moving the player himself.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "house_levels/player_walker.h"
#include "house_scene.h"
#include "platform/core/object.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;
using house_tests::HouseSceneTest;

/// Degrees a joint hanging down is turned forwards (negative) or back about X.
float pitch(const Object& joint) {
  const Quat q = joint.local_rotation();
  return 2.0f * std::atan2(q.x, q.w) * 57.29578f;
}

TEST_F(HouseSceneTest, ThePlayerOnFootSwingsHisLimbsAsHeWalksAndRestsWhenHeStops) {
  load_house(0);
  play_opening();
  ASSERT_TRUE(shown(house_tests::paths::player)) << "house level 0 starts on foot";
  Object& player = object(house_tests::paths::player);
  Object& figure = object("/Player/Figure");
  Object& left_leg = object("/Player/Figure/Hips/Left_Leg");
  Object& right_arm = object("/Player/Figure/Hips/Torso/Right_Arm");
  Object& hips = object("/Player/Figure/Hips");
  const Vec3 hips_rest = hips.local_position();
  const Quat arm_rest = right_arm.local_rotation();
  const Vec3 start = player.position();
  auto* walker = player.get_component<PlayerWalker>();
  ASSERT_NE(walker, nullptr);

  walker->ForwardDown();
  float forward = 0.0f;
  float back = 0.0f;
  for (int frame = 0; frame < 36; ++frame) {  // 0.6 s, short of the pickup's door
    step();
    forward = std::min(forward, pitch(left_leg));
    back = std::max(back, pitch(left_leg));
  }
  walker->ForwardUp();
  EXPECT_LT(forward, -20.0f) << "the left leg swung forwards";
  EXPECT_GT(back, 20.0f) << "and back";
  EXPECT_NEAR(glm::distance(player.position(), start), 3.0f * 0.6f, 0.07f)
      << "the player walks as fast as without a figure";
  EXPECT_EQ(figure.local_position(), Vec3(0.0f));
  EXPECT_EQ(figure.local_rotation(), Quat(1, 0, 0, 0));

  run_for(1.0f);
  EXPECT_EQ(left_leg.local_rotation(), Quat(1, 0, 0, 0)) << "standing, the legs rest";
  EXPECT_EQ(right_arm.local_rotation(), arm_rest);
  EXPECT_EQ(hips.local_position(), hips_rest);
}

}  // namespace
