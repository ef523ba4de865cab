/*
 * Checks the scene_objects helpers that fetch or switch what a scene refers to. A table of failing
 * lookups compares the exact exception text, a second test runs the same helpers on objects that
 * exist, and a third lets a component's frame hook fail. That last one follows the exception from
 * the helper through the world's step into the log.
 */
#include "state/scene_objects.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/registry/registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::Object;
using engine::Ref;

/// A component whose fields a scene left partly empty; its frame hook
/// switches one of them as a game component would.
class PanelSwitcher : public engine::Component {
 public:
  Ref<Object> Pause_Panel;
  void on_frame() override { scene_objects::show(Pause_Panel, "Pause_Panel"); }
};

void register_switcher_once() {
  // SetUp runs for every test, while the type is to be registered once per process; the flag
  // outlives the fixture objects.
  static bool done = false;
  if (!done) {
    done = true;
    engine::registry()
        .component<PanelSwitcher>("PanelSwitcher")
        .field("Pause_Panel", &PanelSwitcher::Pause_Panel);
  }
}

class SceneObjectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    register_switcher_once();
  }

  /// The message a lookup throws; empty when it throws nothing.
  static std::string thrown_by(const std::function<void()>& lookup) {
    // Only MissingReference is caught, so an exception of another type escapes and fails the test
    // instead of passing as a message.
    try {
      lookup();
    } catch (const engine::MissingReference& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(SceneObjectsTest, EachLookupTheSceneCannotAnswerNamesWhatIsMissing) {
  // The nesting gives the path /Canvas/Button that the messages below expect. Button gets one
  // child, Lock, so child 0 exists and child 1 is the first missing one.
  Object& button = world().create_object("Button", &world().create_object("Canvas"));
  world().create_object("Lock", &button);
  Object& gone = world().create_object("Gone");
  // Taken while the object lives. After destroy() and a step it was set once but leads nowhere,
  // which must read "is gone" and not "is not set".
  const Ref<Object> gone_ref(gone);
  gone.destroy();
  step();
  const Ref<Object> unset;
  // Two entries, the second one empty: index 2 is past the end, index 1 is within the list but
  // holds nothing, and each has its own message.
  const std::vector<Ref<Object>> list{Ref<Object>(button), Ref<Object>()};
  const Ref<engine::Text> unset_label;

  struct Case {
    const char* what;
    std::function<void()> lookup;
    std::string message;
  };
  // The lambdas capture by reference, so the objects and references above must stay in scope until
  // the loop has run them.
  const std::vector<Case> cases = {
      {"unset field", [&] { scene_objects::show(unset, "Pause_Panel"); }, "Pause_Panel is not set"},
      {"field of a destroyed object", [&] { scene_objects::hide(gone_ref, "GameManager.rcc_c"); },
       "GameManager.rcc_c is gone"},
      {"unset component field", [&] { scene_objects::need(unset_label, "m_timerLabel"); },
       "m_timerLabel is not set"},
      {"short list", [&] { scene_objects::entry(list, 2, "levels"); },
       "levels has no entry 2 (it holds 2)"},
      {"empty entry", [&] { scene_objects::entry(list, 1, "levels"); },
       "levels entry 1 is not set or is gone"},
      {"missing child", [&] { scene_objects::child(button, 1, "watch-ad button"); },
       "/Canvas/Button has no child 1 (its watch-ad button)"},
      {"missing component", [&] { scene_objects::component<engine::Text>(button, "Text"); },
       "/Canvas/Button has no Text"},
      {"no rigid body", [&] { scene_objects::set_kinematic(button, true); },
       "/Canvas/Button has no Rigidbody"},
      {"rigid body of an unset field",
       [&] { scene_objects::set_kinematic(unset, "Con_Box", true); }, "Con_Box is not set"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrown_by(c.lookup), c.message) << c.what;
  }
}

TEST_F(SceneObjectsTest, PresentObjectsAreSwitchedAndReturned) {
  Object& panel = world().create_object("Panel");
  Object& lock = world().create_object("Lock", &panel);
  const std::vector<Ref<Object>> list{Ref<Object>(panel)};

  scene_objects::hide(Ref<Object>(panel), "Panel");
  EXPECT_FALSE(panel.active_self());
  scene_objects::show(Ref<Object>(panel), "Panel");
  EXPECT_TRUE(panel.active_self());
  EXPECT_EQ(&scene_objects::entry(list, 0, "list"), &panel);
  EXPECT_EQ(&scene_objects::child(panel, 0, "lock"), &lock);

  auto& body = panel.add_component<engine::Rigidbody>();
  scene_objects::set_kinematic(panel, true);
  EXPECT_TRUE(body.kinematic());
  scene_objects::set_kinematic(panel, false);
  EXPECT_FALSE(body.kinematic());
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneObjectsTest, TheErrorLineNamesTheComponentItsObjectAndTheField) {
  // Pause_Panel is never filled in on this component, so its first on_frame throws from show().
  Object& director = world().create_object("Level_Director", &world().create_object("GamePlay"));
  director.add_component<PanelSwitcher>();
  step();
  // The exception does not leave step(): it is logged as component type, object path, hook name
  // and then the exception's own text.
  EXPECT_TRUE(logged("PanelSwitcher on /GamePlay/Level_Director: frame: Pause_Panel is not set"));
  EXPECT_EQ(errors(), 1u) << "one line, and the frame goes on";
}

}  // namespace
