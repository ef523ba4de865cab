#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/registry.h"
#include "support/engine_fixture.h"

namespace ui_test {

/// A handler target that writes what it was called with into a shared journal.
class Listener : public engine::Component {
 public:
  static std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
  }
  void hit() { journal().push_back(object().name() + ":hit"); }
  void say(std::string word) { journal().push_back(object().name() + ":say " + word); }
  void add(int amount) { journal().push_back(object().name() + ":add " + std::to_string(amount)); }
  void boom() { throw std::runtime_error("boom"); }
};

/// A world with the UI types and the test's Listener registered.
class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (engine::registry().find("TestListener") == nullptr) {
      engine::registry()
          .component<Listener>("TestListener")
          .handler("Hit", &Listener::hit)
          .handler("Say", &Listener::say)
          .handler("Add", &Listener::add)
          .handler("Boom", &Listener::boom);
    }
    Listener::journal().clear();
  }
};

}  // namespace ui_test
