// Where the physics stepper and the services sit in the frame, the order of
// the per-hook lists across removals, and the scene's component walk.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/world/world.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::ComponentReach;
using engine::Object;

// The one list that the hooks, the services and Tick all append to, so its order is the order of
// calls across them. It lives for the whole program, so a test has to clear it before it compares.
std::vector<std::string>& phase_journal() {
  static std::vector<std::string> lines;
  return lines;
}

class StepHook : public Component {
 public:
  void on_physics_step() override { phase_journal().push_back("hook"); }
};

/// A service that steps physics and also takes the other service calls.
class StepperProbe final : public engine::Service, public engine::PhysicsStepper {
 public:
  void step_physics(engine::World& world, float step_seconds) override {
    // The text from to_string is cut to four characters, so 0.02f, written as 0.020000, reads
    // "0.02". The suffix records whether the world still counts itself as inside a physics step
    // while the stepper runs.
    phase_journal().push_back("step " + std::to_string(step_seconds).substr(0, 4) +
                              (world.time().in_physics_step() ? " inside" : " outside"));
  }
  void after_late_frame(engine::World&) override { phase_journal().push_back("stepper late"); }
  void end_of_frame(engine::World&) override { phase_journal().push_back("stepper end"); }
};

/// A service added before the stepper.
class EarlierService final : public engine::Service {
 public:
  void after_late_frame(engine::World&) override { phase_journal().push_back("earlier late"); }
  void end_of_frame(engine::World&) override { phase_journal().push_back("earlier end"); }
};

TEST(FramePhasesTest, ThePhysicsStepperRunsAfterTheHooksOfEachStepWhateverTheServiceOrder) {
  phase_journal().clear();
  engine::World world;
  world.add_service(std::make_unique<EarlierService>());
  // A service that is not a PhysicsStepper leaves the stepper slot null.
  EXPECT_EQ(world.physics_stepper(), nullptr);
  auto& stepper = world.add_service(std::make_unique<StepperProbe>());
  EXPECT_EQ(world.physics_stepper(), &stepper);
  world.create_object("Body").add_component<StepHook>();

  // The late and end entries come once per frame, not once per step. Each phase goes through all
  // services before the next begins, so both late entries stand before both end entries.
  world.step(0.04f);  // two physics steps
  EXPECT_EQ(phase_journal(), (std::vector<std::string>{
                                 "hook", "step 0.02 inside", "hook", "step 0.02 inside",
                                 "earlier late", "stepper late", "earlier end", "stepper end"}));

  phase_journal().clear();
  // Adding a second StepperProbe takes the place of the first. The journal below holds one
  // "stepper late" and one "stepper end", so the old one gets no service calls either.
  auto& replacement = world.add_service(std::make_unique<StepperProbe>());
  EXPECT_EQ(world.physics_stepper(), &replacement) << "a replaced stepper is stepped no more";
  world.step(0.02f);
  EXPECT_EQ(phase_journal(),
            (std::vector<std::string>{"hook", "step 0.02 inside", "earlier late", "stepper late",
                                      "earlier end", "stepper end"}));
}

TEST(FramePhasesTest, ARestartedPhysicsClockStepsOnTheFramesOfANewWorld) {
  // Frames of 1/60 s meet physics steps of 1/50 s unevenly; which frames
  // step depends on the part of a step left over, and a restart forgets it.
  const auto stepping_frames = [](engine::World& world) {
    std::vector<int> frames;
    for (int frame = 0; frame < 12; ++frame) {
      phase_journal().clear();
      world.step(1.0f / 60.0f);
      // The journal was cleared just before this frame and StepHook is its only writer here, so a
      // leading "hook" means that at least one physics step ran.
      if (!phase_journal().empty() && phase_journal().front() == "hook") {
        frames.push_back(frame);
      }
    }
    return frames;
  };
  phase_journal().clear();
  engine::World fresh;
  fresh.create_object("Body").add_component<StepHook>();
  const std::vector<int> expected = stepping_frames(fresh);
  // Without this check, a world that never steps could give two empty lists, and the last
  // comparison would pass without testing anything.
  ASSERT_FALSE(expected.empty());

  engine::World used;
  used.create_object("Body").add_component<StepHook>();
  used.step(1.0f / 60.0f);
  // Two frames make 0.0333 s; one step takes 0.02 s of it and 0.0133 s stays.
  used.step(1.0f / 60.0f);  // two thirds of a step left over
  EXPECT_NE(stepping_frames(used), expected) << "the leftover moves the steps";
  // The twelve frames above add 0.2 s, ten whole steps, so the leftover is again about 0.0133 s.
  // One more frame makes 0.03 s, which leaves about half a step for the restart to forget.
  used.step(1.0f / 60.0f);
  used.restart_physics_clock();
  EXPECT_EQ(stepping_frames(used), expected);
}

// Writes its label once per frame, so the journal after one frame spells out the order of the
// frame list.
class Tick : public Component {
 public:
  explicit Tick(std::string name) : label(std::move(name)) {}
  std::string label;
  void on_frame() override { phase_journal().push_back(label); }
};

class FrameListTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    phase_journal().clear();
  }
  // Clears first, so the result holds the labels of this single frame.
  std::vector<std::string> one_frame() {
    phase_journal().clear();
    step();
    return phase_journal();
  }
};

TEST_F(FrameListTest, RemovalsKeepTheOrderOfTheOthersAndAReturnerGoesLast) {
  Object& root = world().create_object("Root");
  std::vector<Tick*> ticks;
  for (const char* name : {"a", "b", "c", "d"}) {
    ticks.push_back(&world().create_object(name, &root).add_component<Tick>(name));
  }
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"a", "b", "c", "d"}));

  // One leaves through its own enabled flag, the other through its object. Both routes must drop
  // the hook from the count at once, before another frame runs.
  ticks[1]->set_enabled(false);
  ticks[3]->object().set_active(false);
  EXPECT_EQ(world().frame_hook_count(), 2u);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"a", "c"})) << "a pass with no holes";

  // Coming back does not restore the old place: b now follows c, although it was created before
  // it.
  ticks[1]->set_enabled(true);
  ticks[0]->set_enabled(false);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"c", "b"}));
  // The order of these two calls decides the order at the end of the list: d joins first, then a.
  ticks[3]->object().set_active(true);
  ticks[0]->set_enabled(true);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"c", "b", "d", "a"}));
  EXPECT_EQ(world().frame_hook_count(), 4u);
  // The index is into the test's own vector, so this is still c, which has moved from third to
  // first place in the frame list. Its removal must take out c and not whatever now sits in its
  // old slot.
  ticks[2]->set_enabled(false);
  EXPECT_EQ(one_frame(), (std::vector<std::string>{"b", "d", "a"}))
      << "slots moved with compaction";
}

class Tag : public Component {
 public:
  explicit Tag(std::string name) : label(std::move(name)) {}
  std::string label;
};

class SceneWalkTest : public testing_support::EngineTest {
 protected:
  // Collects labels in visiting order. The label that ends the walk is included, because it is
  // stored before the comparison.
  std::vector<std::string> walk(ComponentReach reach, const std::string& stop_at = "") {
    std::vector<std::string> seen;
    last_walk_complete = world().scenes().for_each_component(reach, [&](Component& c) {
      // The cast to a reference throws std::bad_cast for any other component type, so a test using
      // this walk may put only Tag components in its scenes.
      seen.push_back(dynamic_cast<Tag&>(c).label);
      return seen.back() != stop_at;
    });
    return seen;
  }
  // Holds the result of the latest walk, so read it before walking again: true when the walk
  // reached its end, false when the callback stopped it.
  bool last_walk_complete = false;
};

TEST_F(SceneWalkTest, SurvivorsFirstThenDepthFirstInFileOrderComponentsBeforeChildren) {
  Object& first = world().create_object("First");
  first.add_component<Tag>("first.1");
  first.add_component<Tag>("first.2");
  Object& child = world().create_object("Child", &first);
  child.add_component<Tag>("child");
  world().create_object("Grandchild", &child).add_component<Tag>("grandchild");
  Object& hidden = world().create_object("Hidden", &first);
  hidden.add_component<Tag>("hidden");
  world().create_object("UnderHidden", &hidden).add_component<Tag>("under-hidden");
  // Only Hidden is switched off, yet the active walk must also leave out UnderHidden, which is
  // inactive through its parent.
  hidden.set_active(false);
  Object& second = world().create_object("Second");
  second.add_component<Tag>("second").set_enabled(false);
  Object& kept = world().create_object("Kept");
  kept.add_component<Tag>("kept");
  // Kept is created last but has to come first in the walk, since survivors are visited before the
  // ordinary roots.
  world().scenes().keep_alive(kept);

  EXPECT_EQ(walk(ComponentReach::all),
            (std::vector<std::string>{"kept", "first.1", "first.2", "child", "grandchild", "hidden",
                                      "under-hidden", "second"}));
  EXPECT_TRUE(last_walk_complete);
  EXPECT_EQ(
      walk(ComponentReach::active_objects),
      (std::vector<std::string>{"kept", "first.1", "first.2", "child", "grandchild", "second"}))
      << "a disabled component on an active object is still visited";

  EXPECT_EQ(walk(ComponentReach::all, "child"),
            (std::vector<std::string>{"kept", "first.1", "first.2", "child"}));
  EXPECT_FALSE(last_walk_complete);
}

}  // namespace
