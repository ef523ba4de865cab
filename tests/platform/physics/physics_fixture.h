#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/setup/engine_setup.h"
#include "support/engine_fixture.h"

namespace physics_testing {

using engine::Object;
using engine::Vec3;

/// Writes every contact notification it hears as "begin Other", "persist
/// Other", "end Other" or "hit Other Tag".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> lines;

  void on_trigger_begin(engine::Collider& other) override { add("begin", other); }
  void on_trigger_persist(engine::Collider& other) override { add("persist", other); }
  void on_trigger_end(engine::Collider& other) override { add("end", other); }
  void on_collision_begin(const engine::Collision& hit) override {
    lines.push_back("hit " + hit.object->name() + " " + hit.tag);
  }

  int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) {
      n += l == line ? 1 : 0;
    }
    return n;
  }
  /// The lines with runs of one repeated line folded to "line xN".
  std::vector<std::string> folded() const {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < lines.size()) {
      std::size_t j = i;
      while (j < lines.size() && lines[j] == lines[i]) {
        ++j;
      }
      out.push_back(j - i == 1 ? lines[i] : lines[i] + " x" + std::to_string(j - i));
      i = j;
    }
    return out;
  }

 private:
  void add(const char* what, engine::Collider& other) {
    lines.push_back(std::string(what) + " " + other.object().name());
  }
};

/// A world with the physics service installed and a few builders. Steps are
/// whole physics steps: one frame of 0.02 s runs exactly one.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override { EngineTest::SetUp(); }
  /// Replaces the world with a fresh one, set up as at the start of the test.
  void fresh_world() {
    world_.reset();
    world_ = engine::make_world(options());
  }

  engine::Physics& physics() { return world().service<engine::Physics>(); }
  void physics_steps(int count) { step(count, kStep); }

  /// A static box collider; `size` is its full extents.
  Object& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
              Object* parent = nullptr) {
    Object& object = world().create_object(name, parent);
    object.set_position(position);
    auto& collider = object.add_component<engine::BoxCollider>();
    collider.set_size(size);
    collider.set_trigger(trigger);
    return object;
  }
  /// A flat static floor whose top is at y = 0.
  Object& ground(float extent = 200.0f) {
    Object& floor = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(extent, 1.0f, extent));
    floor.set_tag("Ground");
    return floor;
  }
  /// A dynamic box body.
  Object& body(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), float mass = 1.0f) {
    Object& object = box(name, position, size);
    object.add_component<engine::Rigidbody>().set_mass(mass);
    return object;
  }
  static engine::Rigidbody& rigidbody(Object& object) {
    return *object.get_component<engine::Rigidbody>();
  }
  static engine::BoxCollider& collider(Object& object) {
    return *object.get_component<engine::BoxCollider>();
  }
};

}  // namespace physics_testing
