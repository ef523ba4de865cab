/*
 * Drives a Button by direct calls and by world pointer events, and checks which handlers run, in
 * what order and with what arguments. Bindings are written into the button's fields as values;
 * when the button fires, they call a Listener, which appends a line to a journal. Tests compare
 * that journal with the expected lines and use the error count and log text to check failures. The
 * journal is static, so set-up empties it, and tests that loop over cases empty it again for each
 * case.
 */
#include "platform/ui/button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/world/world.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::HandlerCall;
using engine::Value;
using ui_test::Listener;

// Gives each test one "Target" object with a Listener and one "Button" object with a Button. The
// helpers work through target_ and button_, so a test can repoint these members to make call() and
// bind() act on other objects.
class ButtonTest : public ui_test::UiTest {
 protected:
  // The base set-up has to come first: it registers the Listener type with its handler names and
  // clears the journal lines left by an earlier test.
  void SetUp() override {
    UiTest::SetUp();
    engine::Object& target_object = world().create_object("Target");
    target_ = &target_object.add_component<Listener>();
    button_object_ = &world().create_object("Button");
    button_ = &button_object_->add_component<Button>();
  }

  // Uses target_ as it is at the time of the call, so a test that wants another target must change
  // target_ before building the binding. The default empty argument suits handlers such as Hit
  // that take none.
  HandlerCall call(const std::string& method, engine::Arg argument = {}) const {
    return {engine::Ref<engine::Component>(target_), method, std::move(argument)};
  }

  /// Binds `calls` to the button's `field` the way a scene file does.
  void bind(const std::string& field, const std::vector<HandlerCall>& calls) {
    Value::List list;
    for (const auto& c : calls) {
      list.push_back(engine::handler_call_to_value(c));
    }
    // The whole list is written at once through button_. An order such as Hit, Say, Add in `calls`
    // is therefore the order in which the button runs them.
    set_field(*button_, field, list);
  }

  const std::vector<std::string>& journal() const { return Listener::journal(); }

  Listener* target_ = nullptr;
  engine::Object* button_object_ = nullptr;
  Button* button_ = nullptr;
};

// Bindings are made click first, but the button is pressed, released and then clicked, so the
// journal shows "down" and "up" ahead of the click's lines. Within the click, the order is that of
// the list.
TEST_F(ButtonTest, EachEventRunsItsBindingsInOrderWithTheirArgumentsThenCodeListeners) {
  bind("onClick", {call("Hit"), call("Say", std::string("go")), call("Add", 3)});
  bind("onPress", {call("Say", std::string("down"))});
  bind("onRelease", {call("Say", std::string("up"))});
  // Writes to the same journal as the bound handlers, which makes its place after all three click
  // bindings visible in one comparison.
  button_->on_click_event.add_listener([] { Listener::journal().push_back("code:click"); });

  button_->press();
  button_->release();
  button_->click();

  EXPECT_EQ(journal(), (std::vector<std::string>{"Target:say down", "Target:say up", "Target:hit",
                                                 "Target:say go", "Target:add 3", "code:click"}));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ButtonTest, PointerEventsArriveAsPressReleaseAndClick) {
  bind("onPress", {call("Say", std::string("down"))});
  bind("onRelease", {call("Say", std::string("up"))});
  bind("onClick", {call("Hit")});
  // Queued events name the button by reference and reach it only when step() runs the frame; the
  // empty journal before that step proves they are not delivered at once.
  const engine::Ref<engine::Component> ref(button_);
  world().queue_pointer_event(ref, engine::PointerKind::down);
  world().queue_pointer_event(ref, engine::PointerKind::up);
  world().queue_pointer_event(ref, engine::PointerKind::click);
  EXPECT_TRUE(journal().empty()) << "queued events wait for the frame";
  step();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"Target:say down", "Target:say up", "Target:hit"}));
}

// In each case the failing call sits between two good ones, so "a" shows that the calls before it
// ran and "b" that the failure did not end the list.
TEST_F(ButtonTest, OneFailingBindingLogsOneErrorAndTheOthersStillRun) {
  struct Case {
    const char* name;
    HandlerCall failing;
    const char* logged;
  };
  engine::Object& doomed = world().create_object("Doomed");
  // The reference is taken while the component is alive. Destroying the object and stepping a
  // frame then leaves a binding whose target no longer exists when the button is clicked.
  const engine::Ref<engine::Component> gone(&doomed.add_component<Listener>());
  doomed.destroy();
  step();
  const std::vector<Case> cases = {
      {"throws", call("Boom"), "TestListener on /Target: Boom: boom"},
      {"unknown handler", call("Vanish"), "Vanish: no such handler"},
      {"gone target", {gone, "Hit", {}}, "target component is gone"},
      {"wrong argument", call("Add", std::string("three")), "expects an int argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both are emptied per case, since an error or journal line left from the previous case would
    // break the exact counts below.
    engine::log().clear();
    Listener::journal().clear();
    bind("onClick", {call("Say", std::string("a")), c.failing, call("Say", std::string("b"))});
    button_->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Target:say a", "Target:say b"}));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(logged(c.logged));
  }
}

// A resolved binding depends on the target's type and the method name, not on the particular
// target. Changing to another Listener keeps it resolved, while changing the name or the type
// makes it look the handler up again.
TEST_F(ButtonTest, ABindingKeepsItsHandlerUntilItsTargetTypeOrNameChanges) {
  HandlerCall binding = call("Hit");
  EXPECT_FALSE(binding.resolved());
  EXPECT_TRUE(binding.resolve());
  EXPECT_TRUE(binding.resolved());
  EXPECT_TRUE(binding.invoke());

  // Another component of the same type: what was resolved still applies.
  auto& other = world().create_object("Other").add_component<Listener>();
  binding.target = other.handle();
  EXPECT_TRUE(binding.resolved());
  EXPECT_TRUE(binding.invoke());

  // Renamed in place: the new name is the one called.
  binding.method = "Boom";
  EXPECT_FALSE(binding.resolved());
  EXPECT_FALSE(binding.invoke());
  EXPECT_TRUE(logged("Other: Boom: boom"));

  // Retargeted to a type without the handler: an error line at call time.
  binding.target = button_->handle();
  binding.method = "Hit";
  EXPECT_FALSE(binding.resolve());
  EXPECT_FALSE(binding.invoke());
  EXPECT_TRUE(logged("Button on /Button: Hit: no such handler"));

  // The throwing Boom and the missing Hit add no journal lines. They account for the two errors:
  // one for the throw, and one for the failed resolve() and invoke() taken together.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Target:hit", "Other:hit"}));
  EXPECT_EQ(errors(), 2u);
}

TEST_F(ButtonTest, AThrowingCodeListenerDoesNotStopTheBindingsOrTheCaller) {
  bind("onClick", {call("Hit")});
  button_->on_click_event.add_listener([] { throw std::runtime_error("listener broke"); });
  // The exception must not leave click(): the test has no catch, so it would fail here before
  // reaching the checks.
  button_->click();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Target:hit"}));
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("Button on /Button: click listener: listener broke"));
}

// Each case makes a fresh, fully bound button unusable in one way, then tries the direct calls and
// a delivered pointer event. Neither bindings nor code listeners may run, and the refusal is
// silent.
TEST_F(ButtonTest, NothingHappensUnlessInteractableEnabledAndActive) {
  struct Case {
    const char* name;
    void (*make_unusable)(Button&, engine::Object&, engine::World&);
  };
  const std::vector<Case> cases = {
      {"not interactable",
       [](Button& b, engine::Object&, engine::World&) { b.set_interactable(false); }},
      {"not interactable from scene data",
       [](Button& b, engine::Object&, engine::World&) { set_field(b, "interactable", false); }},
      {"component disabled",
       [](Button& b, engine::Object&, engine::World&) { b.set_enabled(false); }},
      {"object inactive", [](Button&, engine::Object& o, engine::World&) { o.set_active(false); }},
      {"parent inactive",
       [](Button&, engine::Object& o, engine::World& w) {
         engine::Object& parent = w.create_object("Panel");
         o.set_parent(&parent);
         parent.set_active(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listener::journal().clear();
    engine::Object& object = world().create_object(std::string("Button ") + c.name);
    Button& button = object.add_component<Button>();
    // bind() writes through button_, so without this the bindings would go to the fixture's button
    // and the empty journal would prove nothing.
    button_ = &button;
    bind("onClick", {call("Hit")});
    bind("onPress", {call("Hit")});
    bind("onRelease", {call("Hit")});
    int listened = 0;
    button.on_click_event.add_listener([&] { ++listened; });
    c.make_unusable(button, object, world());

    button.press();
    button.release();
    button.click();
    // Delivers straight to the button rather than through the queue, so no step() is needed before
    // the checks.
    world().deliver_pointer_event(button, engine::PointerKind::click);

    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(listened, 0);
    EXPECT_EQ(errors(), 0u) << "an unusable button is not an error";
  }
}

TEST_F(ButtonTest, ACopyKeepsItsBindingsPointingIntoTheCopyButNotCodeListeners) {
  engine::Object& panel = world().create_object("Panel");
  engine::Object& inner = world().create_object("Inner", &panel);
  // The target must lie inside the panel that gets copied, since the test is about references
  // within the copied tree. Both members are repointed before call() and bind() use them.
  target_ = &inner.add_component<Listener>();
  Button& original = panel.add_component<Button>();
  button_ = &original;
  bind("onClick", {call("Hit")});
  int listened = 0;
  original.on_click_event.add_listener([&] { ++listened; });

  engine::Object& copy = world().instantiate(panel);
  // The copied child starts with the same name as the original. Renaming it before the click lets
  // the journal tell which of the two Listeners was called, as the name is read when the handler
  // runs.
  copy.find("Inner")->set_name("CopiedInner");
  copy.get_component<Button>()->click();

  EXPECT_EQ(journal(), (std::vector<std::string>{"CopiedInner:hit"}));
  EXPECT_EQ(listened, 0);
}

}  // namespace
