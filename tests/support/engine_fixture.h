#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/setup/engine_setup.h"

namespace testing_support {

/// A fresh world per test with the engine's types registered, statics reset
/// and the log emptied and silenced. Time is advanced only by the test. The
/// game's tests use GameTest (support/game_fixture.h), which adds its types.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Registers the types this layer's tests need (once per process).
  virtual void register_types();

  /// Runs `frames` frames of `dt` real seconds.
  void step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Runs frames of `dt` until `seconds` of real time have passed.
  void run_for(float seconds, float dt = 1.0f / 60.0f);
  /// Error lines written so far in this test.
  std::size_t errors() const { return engine::log().error_count(); }
  bool logged(const std::string& needle, engine::LogLevel level = engine::LogLevel::error) const {
    return engine::log().count_containing(needle, level) > 0;
  }

  /// Writes a registered field as scene data or the protocol would.
  static void set_field(engine::Component& component, const std::string& field,
                        const engine::Value& value) {
    const engine::FieldInfo* info = component.type()->find_field(field);
    ASSERT_NE(info, nullptr) << field;
    info->set(component, value);
  }
  /// Reads a registered field; a null value when the type has no such field.
  static engine::Value get_field(const engine::Component& component, const std::string& field) {
    const engine::FieldInfo* info = component.type()->find_field(field);
    return info != nullptr ? info->get(component) : engine::Value();
  }

  engine::World& world() { return *world_; }
  virtual engine::WorldOptions options() const { return {}; }

  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
