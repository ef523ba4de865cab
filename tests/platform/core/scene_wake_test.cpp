// Waking a scene's roots in file order survives hooks that move roots out.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene_source.h"
#include "support/engine_fixture.h"

namespace {

/// Asks to survive scene loads as soon as it is created, as a long-lived
/// manager placed first in a start-up scene does.
class SurviveOnCreate : public engine::Component {
 public:
  void on_created() override { world().scenes().keep_alive(object()); }
};

class CountCreated : public engine::Component {
 public:
  int created = 0;
  void on_created() override { ++created; }
};

/// One scene, "Start": the survivor first, then two ordinary roots.
class TwoRootSource : public engine::SceneSource {
 public:
  const std::vector<std::string>& build_order() const override { return order_; }
  bool build_scene(engine::World& world, const std::string&,
                   std::vector<std::unique_ptr<engine::Object>>& roots) override {
    auto keeper = std::make_unique<engine::Object>(world, "Keeper");
    keeper->add_component<SurviveOnCreate>();
    roots.push_back(std::move(keeper));
    for (const char* name : {"First", "Second"}) {
      auto root = std::make_unique<engine::Object>(world, name);
      root->add_component<CountCreated>();
      roots.push_back(std::move(root));
    }
    return true;
  }
  std::unique_ptr<engine::Object> build_template(engine::World&, std::string_view) override {
    return nullptr;
  }

 private:
  std::vector<std::string> order_{"Start"};
};

class SceneWakeTest : public testing_support::EngineTest {};

TEST_F(SceneWakeTest, ARootThatLeavesForTheSurvivorsDoesNotSkipTheNextRoot) {
  world().scenes().set_source(std::make_unique<TwoRootSource>());
  ASSERT_TRUE(world().scenes().load_now("Start"));
  for (const char* name : {"/First", "/Second"}) {
    engine::Object* root = world().scenes().find(name);
    ASSERT_NE(root, nullptr) << name;
    EXPECT_TRUE(root->active_in_hierarchy()) << name;
    EXPECT_EQ(root->get_component<CountCreated>()->created, 1) << name;
  }
  engine::Object* keeper = world().scenes().find("/Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->scene(), &world().scenes().survivors());
  EXPECT_TRUE(keeper->active_in_hierarchy());
}

}  // namespace
