#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::Object;
using engine::Vec3;
using physics_testing::ContactLog;

class TriggerTest : public physics_testing::PhysicsTest {
 protected:
  // A 1 m box that floats (no gravity) at x = -5 and a 2 m trigger box at the origin.
  Object& floating_body(const std::string& name = "Body", Vec3 at = Vec3(-5.0f, 0.0f, 0.0f)) {
    Object& object = body(name, at);
    rigidbody(object).set_use_gravity(false);
    return object;
  }
  Object& trigger_zone(const std::string& name = "Zone", Vec3 at = Vec3(0.0f)) {
    return box(name, at, Vec3(2.0f), true);
  }
};

// Entering at 5 m/s, the 1 m body overlaps the 2 m zone over 3 m: 0.6 s,
// about 30 steps of 0.02 s. Both sides hear the same story.
TEST_F(TriggerTest, BodyDrivenThroughTriggerBeginsPersistsEveryStepAndEnds) {
  struct Case {
    const char* name;
    bool kinematic;  // moved by its transform instead of by its velocity
  };
  for (const Case c : {Case{"by velocity", false}, Case{"by transform", true}}) {
    SCOPED_TRACE(c.name);
    Object& mover = floating_body(std::string("Body ") + c.name);
    Object& zone = trigger_zone(std::string("Zone ") + c.name);
    auto& mover_log = mover.add_component<ContactLog>();
    auto& zone_log = zone.add_component<ContactLog>();
    if (c.kinematic) {
      rigidbody(mover).set_kinematic(true);
    }
    physics_steps(1);
    rigidbody(mover).set_velocity(Vec3(5.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100; ++i) {
      if (c.kinematic) {
        mover.translate(Vec3(5.0f * kStep, 0.0f, 0.0f), engine::Space::world);
      }
      physics_steps(1);
    }
    for (const ContactLog* log : {&mover_log, &zone_log}) {
      const std::string other = log == &mover_log ? zone.name() : mover.name();
      const std::vector<std::string> folded = log->folded();
      ASSERT_EQ(folded.size(), 3u) << testing::PrintToString(folded);
      EXPECT_EQ(folded[0], "begin " + other);
      EXPECT_EQ(folded[2], "end " + other);
      const int persists = log->count("persist " + other);
      EXPECT_GE(persists, 27);
      EXPECT_LE(persists, 32);
    }
    mover.destroy();
    zone.destroy();
    step();
  }
}

TEST_F(TriggerTest, PersistsEveryStepWhileResting) {
  Object& mover = floating_body("Body", Vec3(0.0f));
  trigger_zone();
  auto& log = mover.add_component<ContactLog>();
  physics_steps(50);
  EXPECT_EQ(log.folded(), (std::vector<std::string>{"begin Zone", "persist Zone x49"}));
}

// Road tiles: the machine's task disables each tile's collider when it first
// meets it, so each tile counts once however long the machine stays on it.
TEST_F(TriggerTest, TileDisabledOnItsFirstContactCountsOnce) {
  class TileCounter : public engine::Component {
   public:
    int tiles = 0;
    std::vector<std::string> heard;
    void on_trigger_begin(engine::Collider& other) override {
      heard.push_back("begin " + other.object().name());
      if (other.object().compare_tag("ChangeR")) {
        ++tiles;
        other.set_enabled(false);
      }
    }
    void on_trigger_persist(engine::Collider& other) override {
      heard.push_back("persist " + other.object().name());
    }
    void on_trigger_end(engine::Collider& other) override {
      heard.push_back("end " + other.object().name());
    }
  };
  // A tile that switches its own collider off when touched counts once too.
  class SelfDisablingTile : public engine::Component {
   public:
    int begins = 0;
    void on_trigger_begin(engine::Collider& /*other*/) override {
      ++begins;
      object().get_component<engine::BoxCollider>()->set_enabled(false);
    }
    void on_trigger_persist(engine::Collider& /*other*/) override { ADD_FAILURE() << "persist"; }
    void on_trigger_end(engine::Collider& /*other*/) override { ADD_FAILURE() << "end"; }
  };

  Object& roller = floating_body("Roller", Vec3(-3.0f, 0.5f, 0.0f));
  auto& counter = roller.add_component<TileCounter>();
  std::vector<SelfDisablingTile*> tiles;
  for (int i = 0; i < 3; ++i) {
    Object& tile = box("Tile" + std::to_string(i), Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f),
                       Vec3(2.0f, 0.2f, 2.0f), true);
    tile.set_tag("ChangeR");
    tiles.push_back(&tile.add_component<SelfDisablingTile>());
  }
  physics_steps(1);
  rigidbody(roller).set_velocity(Vec3(2.0f, 0.0f, 0.0f));
  physics_steps(250);  // 10 m: over all three tiles and off the end

  EXPECT_EQ(counter.tiles, 3);
  EXPECT_EQ(counter.heard, (std::vector<std::string>{"begin Tile0", "begin Tile1", "begin Tile2"}));
  for (const SelfDisablingTile* tile : tiles) {
    // The roller was made first, so it heard first and switched the collider
    // off: the tile's own side of the contact was never told.
    EXPECT_EQ(tile->begins, 0);
  }
  EXPECT_EQ(physics().contact_count(), 0u);
}

TEST_F(TriggerTest, ColliderDisabledInItsOwnFirstBeginCountsOnce) {
  class SelfDisablingTile : public engine::Component {
   public:
    int begins = 0;
    int others = 0;
    void on_trigger_begin(engine::Collider& /*other*/) override {
      ++begins;
      object().get_component<engine::BoxCollider>()->set_enabled(false);
    }
    void on_trigger_persist(engine::Collider& /*other*/) override { ++others; }
    void on_trigger_end(engine::Collider& /*other*/) override { ++others; }
  };
  Object& mover = floating_body("Body", Vec3(0.0f));
  auto& mover_log = mover.add_component<ContactLog>();
  Object& tile = trigger_zone("Tile");
  auto& tile_listener = tile.add_component<SelfDisablingTile>();
  // A second listener on the tile, after the one that switches it off.
  auto& tile_log = tile.add_component<ContactLog>();
  physics_steps(30);
  EXPECT_EQ(tile_listener.begins, 1);
  EXPECT_EQ(tile_listener.others, 0);
  EXPECT_TRUE(tile_log.lines.empty());
  // The mover was made first, so its side of the pair was told first.
  EXPECT_EQ(mover_log.lines, (std::vector<std::string>{"begin Tile"}));
}

TEST_F(TriggerTest, StoppingEndsContactsSilentlyAndStartingAgainBeginsAfresh) {
  struct Case {
    const char* name;
    void (*stop)(Object& mover, Object& zone);
    void (*start)(Object& mover, Object& zone);
  };
  const Case cases[] = {
      {"zone collider disabled",
       [](Object&, Object& zone) { zone.get_component<engine::BoxCollider>()->set_enabled(false); },
       [](Object&, Object& zone) { zone.get_component<engine::BoxCollider>()->set_enabled(true); }},
      {"mover deactivated", [](Object& mover, Object&) { mover.set_active(false); },
       [](Object& mover, Object&) { mover.set_active(true); }},
      {"zone deactivated", [](Object&, Object& zone) { zone.set_active(false); },
       [](Object&, Object& zone) { zone.set_active(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& mover = floating_body("Body", Vec3(0.0f));
    Object& zone = trigger_zone();
    auto& zone_log = zone.add_component<ContactLog>();
    physics_steps(3);
    c.stop(mover, zone);
    physics_steps(3);
    c.start(mover, zone);
    physics_steps(2);
    EXPECT_EQ(zone_log.folded(), (std::vector<std::string>{"begin Body", "persist Body x2",
                                                           "begin Body", "persist Body"}));
    mover.destroy();
    zone.destroy();
    step();
  }
}

// The truck's bucket is a child trigger; the sand hears the bucket, and the
// truck, which carries the rigid body, hears the sand as the bucket does.
TEST_F(TriggerTest, ParentCarryingTheBodyHearsItsChildCollidersContacts) {
  Object& truck = world().create_object("Truck");
  truck.add_component<engine::Rigidbody>().set_use_gravity(false);
  auto& truck_log = truck.add_component<ContactLog>();
  Object& bucket = box("Bucket", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f), true, &truck);
  auto& bucket_log = bucket.add_component<ContactLog>();
  Object& sand = box("Sand", Vec3(0.0f, 0.0f, 2.5f), Vec3(1.0f));
  sand.set_tag("PickSand");
  auto& sand_log = sand.add_component<ContactLog>();
  physics_steps(2);
  EXPECT_EQ(bucket_log.folded(), (std::vector<std::string>{"begin Sand", "persist Sand"}));
  EXPECT_EQ(truck_log.folded(), bucket_log.folded());
  EXPECT_EQ(sand_log.folded(), (std::vector<std::string>{"begin Bucket", "persist Bucket"}));
  EXPECT_EQ(bucket.get_component<engine::BoxCollider>()->attached_rigidbody(),
            truck.get_component<engine::Rigidbody>());
}

TEST_F(TriggerTest, StaticCollidersNeverMeetEachOther) {
  Object& a = trigger_zone("A");
  Object& b = box("B", Vec3(0.5f, 0.0f, 0.0f), Vec3(2.0f));
  Object& c = trigger_zone("C", Vec3(-0.5f, 0.0f, 0.0f));
  auto& log_a = a.add_component<ContactLog>();
  auto& log_b = b.add_component<ContactLog>();
  auto& log_c = c.add_component<ContactLog>();
  physics_steps(5);
  a.translate(Vec3(0.2f, 0.0f, 0.0f));  // moved by its transform: still static
  physics_steps(5);
  EXPECT_TRUE(log_a.lines.empty());
  EXPECT_TRUE(log_b.lines.empty());
  EXPECT_TRUE(log_c.lines.empty());
}

TEST_F(TriggerTest, AThrowingListenerIsReportedAndOthersStillHear) {
  class Thrower : public engine::Component {
   public:
    void on_trigger_begin(engine::Collider& /*other*/) override {
      throw engine::MissingReference("no dust effect set");
    }
  };
  Object& mover = floating_body("Body", Vec3(0.0f));
  mover.add_component<Thrower>();
  auto& log = mover.add_component<ContactLog>();
  trigger_zone();
  physics_steps(2);
  EXPECT_EQ(log.folded(), (std::vector<std::string>{"begin Zone", "persist Zone"}));
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("trigger begins"));
  EXPECT_TRUE(logged("no dust effect set"));
}

}  // namespace
