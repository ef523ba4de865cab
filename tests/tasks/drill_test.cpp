// The drill rig of level 11: each drill target is drilled in 3.9 s and counts
// 2; the twelfth ends the level through its end cinematic.

#include <string>

#include <gtest/gtest.h>

#include "platform/physics/colliders/mesh_collider.h"
#include "task_fixture.h"
#include "tasks/stone/jcr_drill.h"

namespace {

// Sets up the level 11 road scene with a drill rig whose sounds, dust, camera and spark are wired
// by hand. Tests make targets on demand, bring the rig to them with meet() and count times from
// the moment it returns.
class DrillTest : public task_testing::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    build_road_scene(11);
    rig_ = &machine("Drill_Rig");
    drill_ = &rig_->add_component<JCR_Drill__>();
    drill_->Drill_Sound = sound("Drill_Sound");
    drill_->Stone_Sound = sound("Stone_Sound");
    dust_ = &dust_template();
    drill_->Dust_PArticle = dust_;
    // Camera and spark start hidden, so the first test can tell that the contact switches them on.
    drill_->Camera = make_object("Drill_Camera", false);
    drill_->Spark = make_object("Spark", false);
    step(1, task_testing::kFrame);
  }

  engine::Object& target(int index) {
    engine::Object& made = make_object("Target" + std::to_string(index));
    made.set_tag("JCR_D");
    // Targets stand 10 units apart along x, so each index has a place of its own and the rig can
    // meet them one at a time.
    made.set_position(engine::Vec3(10.0f * static_cast<float>(index), 0.0f, 50.0f));
    made.add_component<engine::MeshCollider>().set_trigger(true);
    return made;
  }

  static bool collider_on(const engine::Object& target) {
    return target.get_component<engine::MeshCollider>()->enabled();
  }

  engine::Object* rig_ = nullptr;
  JCR_Drill__* drill_ = nullptr;
  engine::Object* dust_ = nullptr;
};

TEST_F(DrillTest, OneTargetIsDrilledCrumblesAndCountsTwo) {
  engine::Object& drilled = target(0);
  const engine::Object& camera = *drill_->Camera;
  const engine::Object& spark = *drill_->Spark;
  const double t0 = meet(*rig_, drilled);
  expect_states({"rcc_c hidden", "Con_Box dynamic"});
  EXPECT_TRUE(camera.active_self());
  EXPECT_TRUE(spark.active_self());
  EXPECT_TRUE(drill_->Drill_Sound->is_playing());

  // Times are checked 0.02 s either side of the expected moment: still on at 0.38 s, off at 0.42
  // s. The argument is an absolute time, hence t0 is added.
  advance_to(t0 + 0.38);
  EXPECT_TRUE(collider_on(drilled));
  advance_to(t0 + 0.42);
  EXPECT_FALSE(collider_on(drilled)) << "off 0.4 s after the contact";
  expect_states({"Con_Box kinematic"});

  advance_to(t0 + 1.38);
  EXPECT_TRUE(drilled.active_self());
  advance_to(t0 + 1.42);
  EXPECT_FALSE(drilled.active_self());
  EXPECT_FALSE(spark.active_self());
  EXPECT_FALSE(drill_->Drill_Sound->is_playing());
  EXPECT_TRUE(drill_->Stone_Sound->is_playing());
  const auto dust = copies_of("Dust", *dust_);
  ASSERT_EQ(dust.size(), 1u);
  EXPECT_EQ(dust[0]->position(), drilled.position() + engine::Vec3(0.0f, 2.1f, 0.0f));
  EXPECT_TRUE(dust[0]->active_self());
  const engine::Value last = get_field(*drill_, "newGO");
  // get_if gives null when the field holds another type or does not exist, so the assertion has to
  // come before the pointer is used.
  const auto* last_dust = last.get_if<engine::Ref<engine::Object>>();
  ASSERT_NE(last_dust, nullptr);
  EXPECT_EQ(last_dust->get(), dust[0]) << "newGO holds the copy";

  advance_to(t0 + 3.88);
  EXPECT_EQ(drill_->Complete_Road, 0);
  expect_states({"rcc_c hidden"});
  advance_to(t0 + 3.92);
  EXPECT_EQ(drill_->Complete_Road, 2);
  expect_states({"rcc_c shown", "Con_Box dynamic"});
  EXPECT_FALSE(camera.active_self());
  EXPECT_FALSE(drill_->Stone_Sound->is_playing());

  // Its collider is off: driving onto it again drills nothing.
  lift(*rig_);
  // An empty result means no contact was made. The rig is lifted off first, so this is a new
  // approach and not the old contact going on.
  EXPECT_FALSE(touch(*rig_, drilled).has_value());
  EXPECT_EQ(drill_->Complete_Road, 2);
}

TEST_F(DrillTest, TwelfthTargetPlaysTheEndCinematicAndCompletesOnce) {
  for (int i = 0; i < 11; ++i) {
    const double t = meet(*rig_, target(i));
    // 4.0 s is just past the 3.9 s of drilling, so the count is made before the rig is lifted and
    // sent to the next target.
    advance_to(t + 4.0);
    lift(*rig_);
  }
  // 11 targets at 2 each give 22, one step short of the 24 that ends the level.
  EXPECT_EQ(drill_->Complete_Road, 22);
  expect_states({"Black_Panel hidden", "rcc_canvs shown"});
  EXPECT_FALSE(completed());

  const double t = meet(*rig_, target(11));
  advance_to(t + 3.88);
  expect_states({"Black_Panel hidden", "Gp_Music[1] playing"});
  advance_to(t + 3.92);
  EXPECT_EQ(drill_->Complete_Road, 24);
  expect_states({"Black_Panel shown", "rcc_canvs hidden", "rcc_c hidden", "Gp_Music[1] stopped"});
  // One second after the last check the black panel has gone again and the cinematic is on show
  // with its two sounds.
  advance_to(t + 4.92);
  expect_states({"Black_Panel hidden", "Level__12_End_Animation[0] shown", "levelWise[8] playing",
                 "levelWise[1] playing"});
  advance_to(t + 19.88);
  EXPECT_FALSE(completed());
  expect_states({"Level__12_End_Animation[0] shown"});
  // 3.9 s + 16 s = 19.9 s, so this is the first check after the cinematic's end.
  advance_to(t + 19.92);
  EXPECT_TRUE(completed()) << "3.9 s of drilling and 16 s of cinematic after the contact";
  expect_states({"Level__12_End_Animation[0] hidden", "levelWise[8] paused", "levelWise[1] paused",
                 "rcc_canvs shown", "rcc_c shown"});
}

TEST_F(DrillTest, CounterThatCannotLandOn24NeverEndsTheLevel) {
  // Thirteen targets take the counter from 1 to 1 + 13 * 2 = 27. It goes from 23 to 25, so it
  // passes the end value without ever being equal to it.
  drill_->Complete_Road = 1;  // odd: +2 steps pass 23, 25, ...
  for (int i = 0; i < 13; ++i) {
    const double t = meet(*rig_, target(i));
    advance_to(t + 4.0);
    lift(*rig_);
  }
  EXPECT_EQ(drill_->Complete_Road, 27);
  // Longer than the 16 s cinematic, so an ending begun by the last target would have completed by
  // now.
  advance_to(now() + 20.0);
  EXPECT_FALSE(completed());
  expect_states({"Black_Panel hidden"});
}

}  // namespace
