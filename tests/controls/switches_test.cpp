/*
 * Runs the switch classes, whose handlers set and clear static flags, and then the parts around
 * them: buttons, the press animation and scene loads. The kSwitches table holds names and flag
 * addresses, so one loop body covers every class in it without naming its C++ type. Components are
 * created from the registry and their handlers called by name. Because the flags are static, they
 * are shared by all components of a class and outlive both objects and scenes, so what one step
 * leaves set is seen by the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/hold/long_press.h"
#include "controls/switches/bucket_controller.h"
#include "controls/switches/button_press.h"
#include "controls/switches/controller.h"
#include "controls/switches/main_controller.h"
#include "controls/switches/r_controller.h"
#include "controls/switches/rotate_controller.h"
#include "controls/switches/rotate_controller_crane.h"
#include "controls/switches/rotate_controller_truck.h"
#include "controls/switches/updown_controller.h"
#include "controls_fixture.h"
#include "platform/core/registry/registry.h"
#include "platform/core/scene_source.h"
#include "platform/core/world/world.h"
#include "platform/media/animator.h"
#include "platform/ui/button.h"

namespace {

using engine::Component;
using engine::HandlerCall;
using engine::Object;

/// One switch class: its registered name, its two flags and the four handler
/// names that set and clear them.
struct SwitchCase {
  const char* type;
  // The flags are static members, so these are plain pointers that stay valid without any
  // component.
  bool* flag1;
  bool* flag2;
  // Handler names are matched at run time. The four go in the order set, clear for the first flag,
  // then set, clear for the second.
  const char* set1;
  const char* clear1;
  const char* set2;
  const char* clear2;
  // The names under which the two flags are registered as statics, for lookup with find_static.
  const char* static1;
  const char* static2;
};

// The last six entries of a row are all strings, so the compiler accepts them in any order; a
// swapped pair shows up only as a failing test.
const SwitchCase kSwitches[] = {
    {"controller", &controller::isControl_1, &controller::isControl_2, "BoolTrue_1", "BoolFalse_1",
     "BoolTrue_2", "BoolFalse_2", "isControl_1", "isControl_2"},
    {"UpdownController", &UpdownController::isControlUpdown_1, &UpdownController::isControlUpdown_2,
     "BoolTrueUpdown_1", "BoolFalseUpdown_1", "BoolTrueUpdown_2", "BoolFalseUpdown_2",
     "isControlUpdown_1", "isControlUpdown_2"},
    {"RotateController", &RotateController::isControlRotate_1, &RotateController::isControlRotate_2,
     "RotateBoolTrue_1", "RotateBoolFalse_1", "RotateBoolTrue_2", "RotateBoolFalse_2",
     "isControlRotate_1", "isControlRotate_2"},
    {"Main_Controller", &Main_Controller::isControlMain_1, &Main_Controller::isControlMain_2,
     "MainBoolTrue_1", "MainBoolFalse_1", "MainBoolTrue_2", "MainBoolFalse_2", "isControlMain_1",
     "isControlMain_2"},
    {"R_Controller", &R_Controller::isControlRotate_R_1, &R_Controller::isControlRotate_R_2,
     "R_RotateBoolTrue_1", "R_RotateBoolFalse_1", "R_RotateBoolTrue_2", "R_RotateBoolFalse_2",
     "isControlRotate_R_1", "isControlRotate_R_2"},
    {"Bucket_Controller", &Bucket_Controller::isControlBucket_1,
     &Bucket_Controller::isControlBucket_2, "BucketBoolTrue_1", "BucketBoolFalse_1",
     "BucketBoolTrue_2", "BucketBoolFalse_2", "isControlBucket_1", "isControlBucket_2"},
    {"RotateController_Crane", &RotateController_Crane::isControlRotate_1_Crane,
     &RotateController_Crane::isControlRotate_2_Crane, "RotateBoolTrue_1_Crane",
     "RotateBoolFalse_1_Crane", "RotateBoolTrue_2_Crane", "RotateBoolFalse_2_Crane",
     "isControlRotate_1_Crane", "isControlRotate_2_Crane"},
    {"RotateController_Truck", &RotateController_Truck::isControlRotate_1_Truck,
     &RotateController_Truck::isControlRotate_2_Truck, "RotateBoolTrue_1_Truck",
     "RotateBoolFalse_1_Truck", "RotateBoolTrue_2_Truck", "RotateBoolFalse_2_Truck",
     "isControlRotate_1_Truck", "isControlRotate_2_Truck"},
};

class SwitchTest : public controls_testing::ControlsTest {
 protected:
  /// A registered component of `type` on a new object, made as a scene would.
  Component& add_registered(Object& object, const char* type) {
    // The factory, the hooks and the type information all come from this one registry entry, which
    // is why a string from the table is enough to build the component.
    const engine::ComponentType* info = engine::registry().find(type);
    EXPECT_NE(info, nullptr) << type;
    return object.attach_component(info->create(), info->hooks, info);
  }

  static void call(Component& target, const char* method) {
    // A failed call is reported with the handler's name, and the test goes on to its flag checks.
    EXPECT_TRUE((HandlerCall{engine::Ref<Component>(target), method, {}}.invoke())) << method;
  }

  /// A button bound to call `press` on press and `release` on release.
  engine::Button& bound_button(Component& target, const char* press, const char* release) {
    auto& button = make_object("Button").add_component<engine::Button>();
    const engine::ComponentType* type = engine::registry().find("Button");
    // The button's fields take a list of calls as an engine value, so the single call is wrapped
    // in a vector and converted. The lambda captures `target` by reference, which is fine because
    // it is used only inside this function.
    const auto binding = [&](const char* method) {
      return engine::FieldTraits<std::vector<HandlerCall>>::to_value(
          {HandlerCall{engine::Ref<Component>(target), method, {}}});
    };
    type->find_field("onPress")->set(button, binding(press));
    type->find_field("onRelease")->set(button, binding(release));
    return button;
  }
};

// For each class the pair of flags goes through (1,0), (1,0), (1,1), (0,1), (0,1) and (0,0).
// Passing through (1,1) matters: it shows that setting one flag does not clear the other, and that
// clearing one leaves its partner set.
TEST_F(SwitchTest, EachHandlerSetsOrClearsOnlyItsOwnFlag) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.type);
    Component& panel = add_registered(make_object("Panel"), c.type);
    call(panel, c.set1);
    EXPECT_TRUE(*c.flag1);
    // This needs the second flag to be clear before the row begins. A value left over from
    // elsewhere would fail here, since a new component does not bring fresh flags.
    EXPECT_FALSE(*c.flag2);
    call(panel, c.set1);  // twice changes nothing
    EXPECT_TRUE(*c.flag1);
    call(panel, c.set2);
    EXPECT_TRUE(*c.flag2) << "both buttons of a pair held";
    call(panel, c.clear1);
    EXPECT_FALSE(*c.flag1);
    EXPECT_TRUE(*c.flag2);
    call(panel, c.clear1);  // clearing a clear flag changes nothing
    EXPECT_FALSE(*c.flag1);
    call(panel, c.clear2);
    EXPECT_FALSE(*c.flag2);
  }
}

TEST_F(SwitchTest, TwoPanelsOfOneClassShareTheirFlags) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.type);
    Component& left = add_registered(make_object("Left"), c.type);
    Component& right = add_registered(make_object("Right"), c.type);
    call(left, c.set2);
    EXPECT_TRUE(*c.flag2);
    // The flag was set through the other panel, so clearing it from here works only if both use
    // the same storage.
    call(right, c.clear2);
    EXPECT_FALSE(*c.flag2);
  }
}

TEST_F(SwitchTest, FlagsAreStaticsThatTheProtocolCanReadAndTheHarnessResets) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.type);
    const engine::ComponentType* type = engine::registry().find(c.type);
    ASSERT_NE(type, nullptr);
    const engine::StaticInfo* one = type->find_static(c.static1);
    const engine::StaticInfo* two = type->find_static(c.static2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    *c.flag1 = true;
    // The two directions are checked on different flags: the first is written in C++ and read
    // through the registry, the second is written through the registry and read in C++.
    EXPECT_EQ(*one->get().get_if<bool>(), true);
    two->set(true);
    EXPECT_TRUE(*c.flag2);
  }
  // Called after the loop, when both flags of every class in the table are true, so one that the
  // reset missed would still be true below.
  engine::registry().reset_statics();
  for (const SwitchCase& c : kSwitches) {
    EXPECT_FALSE(*c.flag1) << c.type;
    EXPECT_FALSE(*c.flag2) << c.type;
  }
}

TEST_F(SwitchTest, AButtonSetsItsFlagWhilePressedAndClearsItOnRelease) {
  Component& panel = add_registered(make_object("Panel"), "Bucket_Controller");
  engine::Button& curl = bound_button(panel, "BucketBoolTrue_1", "BucketBoolFalse_1");
  curl.press();
  EXPECT_TRUE(Bucket_Controller::isControlBucket_1);
  // Five frames pass without another press, so the flag has to stay set by itself and not depend
  // on a repeated event.
  step(5);
  EXPECT_TRUE(Bucket_Controller::isControlBucket_1) << "held across frames";
  curl.release();
  EXPECT_FALSE(Bucket_Controller::isControlBucket_1);

  // Through the frame loop's pointer events, as a touch would arrive.
  world().queue_pointer_event(engine::Ref<Component>(curl), engine::PointerKind::down);
  // The event is only queued above; the frame delivers it, so the flag is checked after the step.
  step();
  EXPECT_TRUE(Bucket_Controller::isControlBucket_1);
  world().queue_pointer_event(engine::Ref<Component>(curl), engine::PointerKind::up);
  step();
  EXPECT_FALSE(Bucket_Controller::isControlBucket_1);
}

TEST_F(SwitchTest, ButtonPressPlaysThePressAndReleaseStates) {
  Object& button = make_object("Button");
  auto& animator = button.add_component<engine::Animator>();
  auto& look = button.add_component<ButtonPress>();
  // No frame runs between the call and the check, so the animator's state has to change during the
  // call itself.
  call(look, "Press");
  EXPECT_EQ(animator.state(), "Press");
  call(look, "Release");
  EXPECT_EQ(animator.state(), "Release");
}

TEST_F(SwitchTest, ButtonPressWithoutAnAnimatorReportsOneError) {
  auto& look = make_object("Bare").add_component<ButtonPress>();
  // The failure comes back as false from invoke, with one logged error that holds the object's
  // path, so a missing animator does not end the test.
  EXPECT_FALSE((HandlerCall{engine::Ref<Component>(look), "Press", {}}.invoke()));
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("/Bare"));
}

/// Two scenes made in code, each with a control panel and a sliding part.
class TwoYards : public engine::SceneSource {
 public:
  const std::vector<std::string>& build_order() const override { return order_; }
  bool build_scene(engine::World& world, const std::string& name,
                   std::vector<std::unique_ptr<Object>>& roots) override {
    // Both scenes get the same tree, with only the root's name differing. The root owns the slider
    // through adopt_child, so `part` stays valid when the root is moved into `roots`.
    auto root = std::make_unique<Object>(world, name);
    Object& part = root->adopt_child(std::make_unique<Object>(world, "Slider"));
    // After a half turn the slider's own X axis points along its parent's negative X, so movement
    // along its own axes shows up in local_position with the opposite sign.
    part.set_local_euler_angles({0.0f, 180.0f, 0.0f});
    part.add_component<LongPress>();
    roots.push_back(std::move(root));
    return true;
  }
  // These scenes use no templates, so every request gets null.
  std::unique_ptr<Object> build_template(engine::World&, std::string_view) override {
    return nullptr;
  }

 private:
  std::vector<std::string> order_{"YardA", "YardB"};
};

TEST_F(SwitchTest, AFlagLeftSetAcrossASceneLoadMovesTheNextScenesPartAtOnce) {
  world().scenes().set_source(std::make_unique<TwoYards>());
  ASSERT_TRUE(world().scenes().load_now("YardA"));
  // The panel sits on the root of YardA and belongs to that scene. Only the static flag it sets
  // can reach YardB.
  Component& panel = add_registered(*world().scenes().find("/YardA"), "controller");
  call(panel, "BoolTrue_2");  // held when the scene ends
  step();

  ASSERT_TRUE(world().scenes().load_now("YardB"));
  Object* part = world().scenes().find("/YardB/Slider");
  ASSERT_NE(part, nullptr);
  // Nothing called BoolFalse_2, so the flag is still set although YardB has no panel of its own.
  EXPECT_TRUE(controller::isControl_2);
  // The slider is new and has had no frame yet, so the 0.02 measured below comes from this single
  // step.
  step();
  EXPECT_NEAR(part->local_position().x, 0.02f, 1e-6f) << "moves on the first frame";
}

}  // namespace
