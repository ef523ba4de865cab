/*
 * Checks how colliders follow their objects' transforms and how they belong to rigid bodies. The
 * tests move, scale or remove something, run physics steps so that the change reaches the
 * simulation, then read the contact lines a ContactLog collected or the place where a body came to
 * rest. Box sizes are full edge lengths, so a 1 m crate rests with its centre at 0.5 m. Destroyed
 * objects and components go at the end of a frame, so step() has to follow destroy() before the
 * result is checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;
using physics_testing::ContactLog;

class ChildColliderTest : public physics_testing::PhysicsTest {
 protected:
  // An excavator frozen in place, its bucket a child collider 2 m ahead,
  // and a sand pile trigger 4 m ahead.
  struct Rig {
    Object* machine;
    Object* bucket;
    Object* sand;
  };
  Rig excavator(bool trigger_bucket) {
    Object& machine = world().create_object("Excavator");
    // The body sits on the machine, which has no collider of its own. The bucket, two levels
    // below, supplies the shape, which is why a log on the machine hears the bucket's contacts.
    machine.add_component<engine::Rigidbody>().set_kinematic(true);
    Object& arm = world().create_object("Arm", &machine);
    Object& bucket = box("Bucket", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f), trigger_bucket, &arm);
    // Bucket and sand leave a gap of 1 m, from 2.5 to 3.5 along Z, so nothing touches at the
    // start.
    Object& sand = box("Sand", Vec3(0.0f, 0.0f, 4.0f), Vec3(1.0f), true);
    return {&machine, &bucket, &sand};
  }
};

TEST_F(ChildColliderTest, AChildColliderMovedByItsTransformProducesContacts) {
  // The sand is a trigger in both rounds, so a solid and a trigger bucket must produce the same
  // lines.
  for (const bool trigger_bucket : {false, true}) {
    SCOPED_TRACE(trigger_bucket ? "trigger bucket" : "solid bucket");
    const Rig rig = excavator(trigger_bucket);
    auto& sand_log = rig.sand->add_component<ContactLog>();
    auto& machine_log = rig.machine->add_component<ContactLog>();
    physics_steps(3);
    EXPECT_TRUE(sand_log.lines.empty());
    // The arm reaches out: only the bucket's local transform changes.
    for (int i = 0; i < 20; ++i) {
      rig.bucket->translate(Vec3(0.0f, 0.0f, 0.1f));
      // Stepping after each 0.1 m lets physics see the approach; 20 moves cover the 2 m to the
      // sand's centre.
      physics_steps(1);
    }
    EXPECT_NEAR(rig.bucket->position().z, 4.0f, 1e-4f);
    EXPECT_FALSE(sand_log.lines.empty());
    EXPECT_EQ(sand_log.lines.front(), "begin Bucket");
    EXPECT_EQ(machine_log.lines.front(), "begin Sand");
    // And back again: the contact ends.
    rig.bucket->set_local_position(Vec3(0.0f, 0.0f, 2.0f));
    physics_steps(2);
    EXPECT_EQ(sand_log.lines.back(), "end Bucket");
    rig.machine->destroy();
    rig.sand->destroy();
    // Completes the destruction, so the next round does not meet the old rig.
    step();
  }
}

TEST_F(ChildColliderTest, AStaticColliderMovedByItsTransformWakesAndPushesASleepingBody) {
  ground();
  Object& crate = body("Crate", Vec3(0.0f, 0.5f, 0.0f));
  auto& crate_log = crate.add_component<ContactLog>();
  Object& blade = box("Blade", Vec3(-3.0f, 0.5f, 0.0f), Vec3(0.5f, 1.0f, 2.0f));
  physics_steps(150);  // the crate settles and falls asleep
  // The ground must be the only hit so far, so that the last line checked below can only come from
  // the blade's push.
  ASSERT_EQ(crate_log.lines, (std::vector<std::string>{"hit Ground Ground"}));
  // The blade travels 3 m in 60 steps. Its front face goes from -2.75 to 0.25 and meets the
  // crate's face at -0.5 after about 45 steps, which should leave the crate's centre near 0.75,
  // clear of the 0.4 limit.
  for (int i = 0; i < 60; ++i) {
    blade.translate(Vec3(0.05f, 0.0f, 0.0f));
    physics_steps(1);
  }
  EXPECT_EQ(crate_log.lines.back(), "hit Blade Untagged");
  EXPECT_GT(crate.position().x, 0.4f);
}

TEST_F(ChildColliderTest, CollidersJoinTheirBodyWhicheverComesFirst) {
  ground();
  Object& first_collider = box("ColliderFirst", Vec3(-3.0f, 4.0f, 0.0f), Vec3(1.0f));
  first_collider.add_component<engine::Rigidbody>();
  Object& first_body = world().create_object("BodyFirst");
  first_body.set_position(Vec3(3.0f, 4.0f, 0.0f));
  first_body.add_component<engine::Rigidbody>();
  first_body.add_component<engine::BoxCollider>();
  // A body whose only collider is a child: the pair falls and lands together.
  Object& parent = world().create_object("Parent");
  parent.set_position(Vec3(0.0f, 4.0f, 0.0f));
  parent.add_component<engine::Rigidbody>();
  Object& child = box("Child", Vec3(0.0f, 4.0f, 0.0f), Vec3(1.0f), false, &parent);
  physics_steps(150);
  for (Object* object : {&first_collider, &first_body, &child}) {
    SCOPED_TRACE(object->name());
    EXPECT_NEAR(object->position().y, 0.5f, 0.02f);
  }
  EXPECT_NEAR(parent.position().y, 0.5f, 0.02f);
  // Parent and Child form one body, and the ground is not counted.
  EXPECT_EQ(physics().body_count(), 3u);
}

TEST_F(ChildColliderTest, CollidersOfARemovedBodyStayAsStatics) {
  ground();
  Object& shelf = body("Shelf", Vec3(0.0f, 3.0f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
  rigidbody(shelf).set_kinematic(true);
  Object& crate = body("Crate", Vec3(0.0f, 4.0f, 0.0f));
  physics_steps(2);
  // Removes just the Rigidbody component; the shelf object and its collider stay.
  rigidbody(shelf).destroy();
  step();  // destruction runs at the end of a frame
  EXPECT_EQ(collider(shelf).attached_rigidbody(), nullptr);
  EXPECT_TRUE(collider(shelf).in_physics());
  physics_steps(100);
  // 3.6 is the shelf's centre at 3, plus half its thickness, 0.1, plus half the crate, 0.5.
  EXPECT_NEAR(crate.position().y, 3.6f, 0.03f);  // resting on the shelf, now static
}

TEST_F(ChildColliderTest, ScaleAppliesToShapesAndCanChangeWithoutEndingContacts) {
  Object& pile = box("Mud", Vec3(0.0f), Vec3(1.0f), true);
  // Scale 2 makes the pile reach 1 m from its centre, which covers the probe between 0.8 and 1.0.
  // At scale 1 it reaches only 0.5, so the shrink below ends the contact.
  pile.set_local_scale(Vec3(2.0f));
  auto& pile_log = pile.add_component<ContactLog>();
  Object& probe = body("Probe", Vec3(0.9f, 0.0f, 0.0f), Vec3(0.2f));
  rigidbody(probe).set_use_gravity(false);
  physics_steps(2);
  EXPECT_EQ(pile_log.folded(), (std::vector<std::string>{"begin Probe", "persist Probe"}));
  // The pile grows while the probe stays inside: the contact runs on.
  for (int i = 0; i < 5; ++i) {
    pile.set_local_scale(pile.local_scale() * 1.1f);
    physics_steps(1);
  }
  // folded() joins repeated lines: one persist from the earlier steps and five from the growing
  // make x6. A contact that was ended and begun again by the new scale would break the run.
  EXPECT_EQ(pile_log.folded(), (std::vector<std::string>{"begin Probe", "persist Probe x6"}));
  // Shrunk below the probe's place, it ends.
  pile.set_local_scale(Vec3(1.0f));
  physics_steps(2);
  EXPECT_EQ(pile_log.lines.back(), "end Probe");
}

}  // namespace
