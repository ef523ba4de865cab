#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/registry/handler_call.h"

namespace scene_io_test {

/// Hooks and handler calls seen by the test components, in order.
std::vector<std::string>& journal();

/// What references and handler bindings point at.
class TestTarget : public engine::Component {
 public:
  int total = 0;
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void Say(const std::string& text) { calls.push_back("Say:" + text); }
  void Add(int amount) { calls.push_back("Add:" + std::to_string(amount)); }
  void Scale(float factor) { calls.push_back("Scale:" + std::to_string(factor)); }
};

/// Registered with TestTarget as its base: a reference to a TestTarget accepts it.
class TestSpecialTarget : public TestTarget {};

/// Unrelated to TestTarget.
class TestOther : public engine::Component {};

/// A field of every kind. Its created hook writes down what its references
/// and its peer's fields read at that moment.
class TestProbe : public engine::Component {
 public:
  bool armed = false;
  int level = 0;
  std::int8_t small = 0;
  float speed = 0.0f;
  std::string label;
  std::string material;
  engine::Vec3 offset{0.0f};
  engine::Color tint;
  engine::Ref<engine::Object> target_object;
  engine::Ref<TestTarget> target;
  engine::Ref<TestProbe> peer;
  engine::HandlerCall on_fire;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::Object>> items;
  std::vector<engine::HandlerCall> on_done;
  /// Private state: readable, never written by a file.
  int secret = 0;

  void on_created() override;
  void on_enabled() override { journal().push_back(label + ":enabled"); }
  void on_started() override { journal().push_back(label + ":started"); }
};

/// Registers the types above once per process.
void register_test_components();

}  // namespace scene_io_test
