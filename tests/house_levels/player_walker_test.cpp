/*
 * Walks a bare player through button presses and checks where it ends up. No house scene is
 * loaded; the tests use one object with a PlayerWalker, made on first use.
 */
#include <gtest/gtest.h>

#include "house_levels/player_walker.h"
#include "platform/core/object.h"
#include "support/game/game_fixture.h"

namespace {

class PlayerWalkerTest : public testing_support::GameTest {
 protected:
  PlayerWalker& walker() {
    if (walker_ == nullptr) {
      walker_ = &world().create_object("Player").add_component<PlayerWalker>();
    }
    return *walker_;
  }
  engine::Object& player() { return walker().object(); }

 private:
  PlayerWalker* walker_ = nullptr;
};

TEST_F(PlayerWalkerTest, HeldButtonsWalkAndTurnAtTheirSpeedsInScaledTime) {
  walker().ForwardDown();
  run_for(1.0f);
  EXPECT_NEAR(player().position().z, 3.0f, 1e-3f) << "3 m/s along its facing";
  walker().ForwardUp();
  walker().RightDown();
  run_for(1.0f);
  walker().RightUp();
  EXPECT_NEAR(player().euler_angles().y, 90.0f, 1e-2f);
  walker().ForwardDown();
  run_for(1.0f);
  EXPECT_NEAR(player().position().x, 3.0f, 1e-3f) << "now facing +X";
  EXPECT_NEAR(player().position().z, 3.0f, 1e-3f);

  // Paused, nothing moves; a hidden player lets go of its buttons.
  world().time().set_time_scale(0.0f);
  run_for(1.0f);
  EXPECT_NEAR(player().position().x, 3.0f, 1e-3f);
  world().time().set_time_scale(1.0f);
  // Forward has been held since the last turn and is not released by hand, so without the hide the
  // next second would carry x from 3 to 6.
  player().set_active(false);
  player().set_active(true);
  run_for(1.0f);
  EXPECT_NEAR(player().position().x, 3.0f, 1e-3f);
  walker().BackDown();
  // Half a second at 3 m/s takes 1.5 off x.
  run_for(0.5f);
  EXPECT_NEAR(player().position().x, 1.5f, 1e-3f) << "back walks the other way";
}

}  // namespace
