/*
 * Checks when component hooks run as objects are created, switched on and off, stepped and
 * destroyed. Recorder writes its hooks to a shared journal, which the tests compare as a whole, so
 * an extra or misplaced call fails as surely as a lacking one. Hooks that answer a state change
 * appear in the journal at once, while start, frame and destroy hooks wait for a step. Two smaller
 * components count frames, one of them failing on purpose, to show that an exception stays within
 * its own callback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Object;
using engine::Ref;

// Static, so it outlives each test; the fixture empties it in SetUp.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

/// Records every hook it receives as "name:hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : label(std::move(name)) {}
  std::string label;
  void on_created() override { journal().push_back(label + ":created"); }
  void on_enabled() override { journal().push_back(label + ":enabled"); }
  void on_started() override { journal().push_back(label + ":started"); }
  void on_frame() override { journal().push_back(label + ":frame"); }
  void on_late_frame() override { journal().push_back(label + ":late"); }
  void on_disabled() override { journal().push_back(label + ":disabled"); }
  void on_destroyed() override { journal().push_back(label + ":destroyed"); }
};

/// Throws from its frame hook through a dead handle.
class DeadHandleUser : public Component {
 public:
  Ref<Object> target;
  int frames = 0;
  void on_frame() override {
    // Counted before the line that may throw, so failed calls are included in the number.
    ++frames;
    target->set_active(true);  // throws once the target is gone
  }
};

/// Counts frames without ever failing.
class Counter : public Component {
 public:
  int frames = 0;
  void on_frame() override { ++frames; }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base set-up, so the test starts with an empty list whatever was recorded
    // before.
    journal().clear();
  }
  Recorder& add_recorder(Object& object, std::string label) {
    return object.add_component<Recorder>(std::move(label));
  }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartedPrecedesFirstFrame) {
  Object& a = world().create_object("A");
  add_recorder(a, "a");
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:created", "a:enabled"}));
  step();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a:created", "a:enabled", "a:started", "a:frame", "a:late"}));
  journal().clear();
  // Switching off first means that the disable hook has already run when destroy is called. It
  // must not run a second time, and the step then adds only the destroy hook, with no frame call
  // for the inactive object.
  a.set_active(false);
  a.destroy();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:disabled"}));
  step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:disabled", "a:destroyed"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsChildrenUntilActivated) {
  Object& parent = world().create_object("P");
  // The child is active itself; only its parent holds it back. Even the created hook waits until
  // the whole chain is active.
  parent.set_active(false);
  Object& child = world().create_object("C", &parent);
  add_recorder(child, "c");
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(journal().empty()) << "nothing runs on an inactive object";
  step();
  EXPECT_TRUE(journal().empty());
  parent.set_active(true);
  EXPECT_TRUE(child.active_in_hierarchy());
  EXPECT_EQ(journal(), (std::vector<std::string>{"c:created", "c:enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  Object& parent = world().create_object("P");
  parent.set_active(false);
  auto& r = add_recorder(parent, "p");
  // Set while the object is inactive, before any hook has run. Activation then creates the
  // component but goes no further, and enabling it later picks up from there without a second
  // created call.
  r.set_enabled(false);
  parent.set_active(true);
  step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"p:created"}));
  r.set_enabled(true);
  step();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"p:created", "p:enabled", "p:started", "p:frame", "p:late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
  Object& a = world().create_object("A");
  auto& counter = a.add_component<Counter>();
  Ref<Object> handle(a);
  Ref<Counter> counter_handle(counter);
  a.destroy();
  EXPECT_TRUE(handle.alive()) << "still there until the frame ends";
  step();
  EXPECT_FALSE(handle.alive());
  EXPECT_FALSE(counter_handle.alive());
  // Reading a dead handle throws, while comparing it with null is allowed and holds.
  EXPECT_THROW(*handle, engine::MissingReference);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(LifecycleTest, DeadHandleEndsOnlyItsOwnCallbackAndTheFrameGoesOn) {
  Object& doomed = world().create_object("Doomed");
  Object& user_object = world().create_object("User");
  auto& user = user_object.add_component<DeadHandleUser>();
  user.target = Ref<Object>(doomed);
  Object& other = world().create_object("Other");
  auto& counter = other.add_component<Counter>();
  doomed.destroy();
  // The target is still alive during this step, so the first frame call succeeds and no error is
  // logged.
  step();  // the target dies at the end of this frame
  EXPECT_EQ(errors(), 0u);
  // Three more frames each fail once: one good call and three failed ones give 4 frames and 3
  // errors.
  step(3);
  EXPECT_EQ(user.frames, 4) << "its frame hook keeps being called";
  EXPECT_EQ(counter.frames, 4) << "later components of the same frame still run";
  EXPECT_EQ(errors(), 3u) << "one line per failed call";
  EXPECT_TRUE(logged("/User: frame: destroyed reference"));
}

TEST_F(LifecycleTest, ReactivationDoesNotCreateTwiceOrStartTwice) {
  Object& a = world().create_object("A");
  add_recorder(a, "a");
  step();
  // Off and on again between two steps. The enable hook runs for the first activation and for this
  // one, hence 2, while created and started stay at 1.
  a.set_active(false);
  a.set_active(true);
  step();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:created"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:started"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:enabled"), 2);
}

TEST_F(LifecycleTest, FrameCostFollowsLiveComponentsOnly) {
  Object& root = world().create_object("Root");
  for (int i = 0; i < 100; ++i) {
    Object& child = world().create_object("C" + std::to_string(i), &root);
    child.add_component<Counter>();
  }
  // Joining and leaving the list takes effect without a step. Only the root is switched below, and
  // all 100 children must follow it.
  EXPECT_EQ(world().frame_hook_count(), 100u);
  root.set_active(false);
  EXPECT_EQ(world().frame_hook_count(), 0u) << "inactive objects leave the frame list";
  root.set_active(true);
  EXPECT_EQ(world().frame_hook_count(), 100u);
}

}  // namespace
