/*
 * Checks collider and rigid body settings by what they do once physics runs. Bodies are built
 * either from a registry type name plus field values, as scene data would give them, or through
 * the typed setters; a few steps then run, and the result is read from logged contacts, resting
 * heights or reported errors. Most tests work near the origin, so sizes and gaps decide whether
 * two shapes touch.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "platform/physics/colliders/capsule_collider.h"
#include "platform/physics/colliders/mesh_collider.h"
#include "platform/physics/colliders/sphere_collider.h"
#include "platform/physics/physics_fixture.h"

namespace {

using engine::Object;
using engine::Value;
using engine::Vec3;
using physics_testing::ContactLog;

class ColliderFieldsTest : public physics_testing::PhysicsTest {
 protected:
  // Builds a component the way a scene file does: by type name and field values.
  engine::Component& from_scene(Object& object, const std::string& type_name,
                                const std::vector<std::pair<std::string, Value>>& fields) {
    const engine::ComponentType* type = engine::registry().find(type_name);
    EXPECT_NE(type, nullptr) << type_name;
    std::unique_ptr<engine::Component> component = type->create();
    // Values go in while the component is still detached, so it already holds them when it is
    // attached and hooks can run.
    for (const auto& [name, value] : fields) {
      const engine::FieldInfo* field = type->find_field(name);
      EXPECT_NE(field, nullptr) << type_name << "." << name;
      field->set(*component, value);
    }
    // Ownership moves to the object here; callers keep only the returned reference.
    return object.attach_component(std::move(component), type->hooks, type);
  }
};

TEST_F(ColliderFieldsTest, ScenesSetEveryFieldByName) {
  Object& zone = world().create_object("Zone");
  // The cast is unchecked, so the type name in the string and the class in the cast must change
  // together.
  auto& collider = static_cast<engine::BoxCollider&>(from_scene(
      zone, "BoxCollider",
      {{"isTrigger", true}, {"center", Vec3(0.0f, 1.0f, 0.0f)}, {"size", Vec3(2.0f, 2.0f, 2.0f)}}));
  EXPECT_TRUE(collider.is_trigger());
  EXPECT_EQ(collider.center(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(collider.size(), Vec3(2.0f));

  Object& stone = world().create_object("Stone");
  // With its center at y = 1 the zone spans 0 to 2, and the stone of radius 0.25 spans 1.25 to
  // 1.75. Were the center ignored, the zone would stop at y = 1 and the two would miss.
  stone.set_position(Vec3(0.0f, 1.5f, 0.0f));
  from_scene(stone, "SphereCollider", {{"radius", 0.25}});
  // Mass is passed as a whole number and must read back as a float. Gravity is off so the stone
  // stays in the zone.
  auto& body = static_cast<engine::Rigidbody&>(from_scene(
      stone, "Rigidbody",
      {{"mass", 40}, {"isKinematic", false}, {"freezeRotation", true}, {"useGravity", false}}));
  EXPECT_EQ(body.mass(), 40.0f);
  EXPECT_TRUE(body.freeze_rotation());
  EXPECT_FALSE(body.use_gravity());
  auto& log = zone.add_component<ContactLog>();
  physics_steps(2);
  // The zone's box is lifted by its center, so the stone at 1.5 m is inside.
  EXPECT_EQ(log.folded(), (std::vector<std::string>{"begin Stone", "persist Stone"}));
  EXPECT_EQ(errors(), 0u);
}

// A small crate dropped on each shape comes to rest on its top.
TEST_F(ColliderFieldsTest, ShapesHaveTheSizesTheirFieldsAndScaleGive) {
  struct Case {
    const char* name;
    std::function<void(Object&)> make;
    float top;  // metres
  };
  const std::vector<Case> cases = {
      {"box with center",
       [](Object& o) {
         auto& c = o.add_component<engine::BoxCollider>();
         c.set_size(Vec3(3.0f, 1.0f, 3.0f));
         c.set_center(Vec3(0.0f, 0.5f, 0.0f));
       },
       1.0f},
      {"sphere", [](Object& o) { o.add_component<engine::SphereCollider>().set_radius(1.0f); },
       1.0f},
      {"scaled sphere uses its largest axis",
       [](Object& o) {
         // The largest scale, 2 on Z, applies to the whole sphere: 0.5 * 2 = 1. Using the Y scale
         // would put the top at 0.25.
         o.set_local_scale(Vec3(1.0f, 0.5f, 2.0f));
         o.add_component<engine::SphereCollider>().set_radius(0.5f);
       },
       1.0f},
      {"capsule",
       [](Object& o) {
         // Height counts the round caps, so the top is 3 / 2 = 1.5; adding the caps on top would
         // give 2.
         auto& c = o.add_component<engine::CapsuleCollider>();
         c.set_radius(0.5f);
         c.set_height(3.0f);
       },
       1.5f},
      {"mesh stand-in from scale",
       [](Object& o) {
         // The collider is sized from the object's scale: 2 high around the origin puts the top at
         // 1.
         o.set_local_scale(Vec3(4.0f, 2.0f, 4.0f));
         o.add_component<engine::MeshCollider>().set_mesh("Road_Piece");
       },
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& shape = world().create_object("Shape");
    c.make(shape);
    // The crate is 0.2 high, so at rest its middle lies 0.1 above the top. It starts 1 m above
    // that top and has 100 steps, 2 s, to fall and settle.
    Object& crate = body("Crate", Vec3(0.0f, c.top + 1.0f, 0.0f), Vec3(0.2f));
    rigidbody(crate).set_freeze_rotation(true);  // stays balanced on round tops
    physics_steps(100);
    EXPECT_NEAR(crate.position().y, c.top + 0.1f, 0.03f);
    // Every case uses the origin, so both objects go and a step runs before the next shape is
    // made.
    shape.destroy();
    crate.destroy();
    step();
  }
  EXPECT_EQ(errors(), 0u);
}

// Each error is expected before any step has run, so values are checked on attaching. The later
// steps must not repeat it, and the tile still takes part in physics despite its unusable size.
TEST_F(ColliderFieldsTest, BadSizesAreReportedAndReplaced) {
  Object& tile = world().create_object("Tile");
  from_scene(tile, "BoxCollider", {{"size", Vec3(0.0f, 1.0f, -2.0f)}});
  EXPECT_TRUE(logged("BoxCollider on /Tile: size (0, 1, -2) must be above 0 on every axis"));
  Object& ball = world().create_object("Ball");
  from_scene(ball, "SphereCollider", {{"radius", -1}});
  EXPECT_TRUE(logged("SphereCollider on /Ball: radius -1 must be above 0"));
  physics_steps(3);
  EXPECT_EQ(errors(), 2u);  // reported once each, not every step
  EXPECT_TRUE(tile.get_component<engine::BoxCollider>()->in_physics());
}

TEST_F(ColliderFieldsTest, FieldChangesWhileLiveRebuildTheColliderAtTheNextStep) {
  // The zone ends at x = 0.5 and the probe begins at 1.25, so nothing touches. Grown to 4 m the
  // zone reaches x = 2 and holds the whole probe.
  Object& zone = box("Zone", Vec3(0.0f), Vec3(1.0f));  // solid at first
  auto& log = zone.add_component<ContactLog>();
  Object& probe = body("Probe", Vec3(1.5f, 0.0f, 0.0f), Vec3(0.5f));
  rigidbody(probe).set_use_gravity(false);
  physics_steps(2);
  EXPECT_TRUE(log.lines.empty());
  const engine::ComponentType* type = engine::registry().find("BoxCollider");
  type->find_field("size")->set(collider(zone), Value(Vec3(4.0f)));
  type->find_field("isTrigger")->set(collider(zone), Value(true));
  physics_steps(2);
  // A begin and a persist in two steps mean the first step after the writes already used both the
  // new size and the trigger flag.
  EXPECT_EQ(log.folded(), (std::vector<std::string>{"begin Probe", "persist Probe"}));
}

TEST_F(ColliderFieldsTest, CopiesOfABodyTakePartOnTheirOwn) {
  ground();
  Object& original = body("Crate", Vec3(0.0f, 2.0f, 0.0f));
  // The copy lands 3 m to the side, leaving 2 m between the 1 m crates, so neither disturbs the
  // other's fall.
  Object& copy =
      world().instantiate(original, Vec3(3.0f, 4.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(rigidbody(copy).in_physics());
  EXPECT_TRUE(collider(copy).in_physics());
  EXPECT_NE(collider(copy).physics_serial(), collider(original).physics_serial());
  physics_steps(150);
  EXPECT_NEAR(original.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(copy.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(copy.position().x, 3.0f, 1e-3f);
  // The ground has a collider but no rigid body, so only the two crates count.
  EXPECT_EQ(physics().body_count(), 2u);
}

}  // namespace
