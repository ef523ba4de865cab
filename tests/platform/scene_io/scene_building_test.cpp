/*
 * Loads the "Main" scene of the "valid" fixture content and checks what was built from it: hook
 * order, hierarchy, transforms, field values, references, handler bindings and template copies.
 * The load happens in SetUp, so a test body starts with a finished scene and a journal that
 * already holds its start-up hooks. Tests reach objects by path through find() and their
 * components through component<T>(); both throw when nothing matches, so a missing object stops
 * the test at the lookup. The expected values mirror the content files, so the two must change
 * together.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/scene.h"
#include "scene_io_fixture.h"

namespace scene_io_test {
namespace {

using engine::Object;
using engine::Vec3;

class SceneBuildingTest : public SceneIoTest {
 protected:
  // The base SetUp must come first: it registers the component types the scene file names and
  // clears the journal, which then holds just the hooks of this load.
  void SetUp() override {
    SceneIoTest::SetUp();
    use_content(fixture_content("valid"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a scene
    // that did not load.
    ASSERT_TRUE(world().scenes().load_now("Main")) << testing::PrintToString(error_lines());
  }
};

TEST_F(SceneBuildingTest, EveryFieldIsSetBeforeTheFirstCreatedHook) {
  // "first" comes first in the file, yet sees its later peer's fields already set.
  ASSERT_FALSE(journal().empty());
  // The hook itself writes the names it reads through its references, so "peer=second" in the very
  // first entry proves that the peer was linked and its label set before any hook ran.
  EXPECT_EQ(journal().front(), "first:created object=Panel target=Button peer=second fire=Say");
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneBuildingTest, HooksRunInFileOrderForActiveObjectsOnly) {
  // Comparing the whole list makes extra entries fail too. The scene holds two cone copies but
  // "cone" shows up once per hook, because /Cone is inactive. Created and enabled run as a pair
  // per component, and the started hooks follow after the last pair.
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "first:created object=Panel target=Button peer=second fire=Say",
                           "first:enabled",
                           "second:created object=ConeA target=Late peer=none fire=none",
                           "second:enabled",
                           "cone:created object=Tip target=Tip peer=none fire=none",
                           "cone:enabled",
                           "first:started",
                           "second:started",
                           "cone:started",
                       }));
}

TEST_F(SceneBuildingTest, HierarchyNamesTagsAndActiveFlags) {
  engine::Scene* scene = world().scenes().active_scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), "Main");
  std::vector<std::string> roots;
  for (const auto& root : scene->roots()) {
    roots.push_back(root->name());
  }
  // A vector comparison, so the order of the roots counts as well as their names.
  EXPECT_EQ(roots, (std::vector<std::string>{"Canvas", "Late", "ConeA", "Cone"}));

  Object& canvas = find("/Canvas");
  EXPECT_EQ(canvas.tag(), "UI");
  EXPECT_TRUE(canvas.active_in_hierarchy());
  Object& panel = find("/Canvas/Panel");
  EXPECT_EQ(panel.tag(), "Untagged");
  EXPECT_FALSE(panel.active_self());
  Object& button = find("/Canvas/Panel/Button");
  EXPECT_TRUE(button.active_self());
  // Button's own flag is on, but its parent Panel is off, and that alone makes it inactive in the
  // hierarchy.
  EXPECT_FALSE(button.active_in_hierarchy());
  EXPECT_TRUE(component<TestSpecialTarget>(button).enabled());
  // component<T>() counts by dynamic_cast, so the TestSpecialTarget is index 0 here and the plain
  // TestTarget is index 1.
  EXPECT_FALSE(component<TestTarget>(button, 1).enabled());
}

TEST_F(SceneBuildingTest, TransformsAreLocalWithEulerDegrees) {
  Object& canvas = find("/Canvas");
  EXPECT_TRUE(near(canvas.local_position(), {1, 2, 3}));
  EXPECT_TRUE(near(canvas.local_euler_angles(), {0, 90, 0}));
  EXPECT_TRUE(near(canvas.local_scale(), {2, 2, 2}));
  // Unset transforms keep their defaults.
  Object& late = find("/Late");
  EXPECT_TRUE(near(late.local_position(), {0, 0, 0}));
  EXPECT_TRUE(near(late.local_scale(), {1, 1, 1}));
}

TEST_F(SceneBuildingTest, PlainFieldsOfEveryKind) {
  auto& probe = component<TestProbe>(find("/Canvas"));
  EXPECT_TRUE(probe.armed);
  EXPECT_EQ(probe.level, 7);
  EXPECT_EQ(probe.small, -5);
  EXPECT_FLOAT_EQ(probe.speed, 2.5f);
  EXPECT_EQ(probe.label, "first");
  EXPECT_EQ(probe.material, "Asphalt");
  EXPECT_TRUE(near(probe.offset, {0.5f, 1, -2}));
  EXPECT_EQ(probe.tint, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(probe.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(component<TestProbe>(find("/Late")).tint, (engine::Color{0, 0, 1, 0.25f}));
  EXPECT_EQ(component<TestTarget>(find("/Late")).total, 4);
}

TEST_F(SceneBuildingTest, ReferencesPointAtTheBuiltObjectsAndComponents) {
  auto& probe = component<TestProbe>(find("/Canvas"));
  Object& button = find("/Canvas/Panel/Button");
  // References are compared by address, so an object that merely has the same name would not pass.
  EXPECT_EQ(probe.target_object.get(), &find("/Canvas/Panel"));
  // ":TestTarget" takes the first component that is one: the derived type counts.
  EXPECT_EQ(probe.target.get(), &component<TestSpecialTarget>(button));
  EXPECT_EQ(probe.peer.get(), &component<TestProbe>(find("/Late")));
  ASSERT_EQ(probe.items.size(), 4u);
  EXPECT_EQ(probe.items[0].get(), &find("/Canvas"));
  EXPECT_EQ(probe.items[1].get(), &find("/Late"));
  // An empty entry keeps its place in the list: the size stays 4 and Tip is still at index 3.
  EXPECT_FALSE(probe.items[2]);
  EXPECT_EQ(probe.items[3].get(), &find("/ConeA/Tip"));
  // A bare id for a component field takes the object's first component of that type.
  EXPECT_EQ(component<TestProbe>(find("/Late")).target.get(),
            &component<TestTarget>(find("/Late")));
}

TEST_F(SceneBuildingTest, ABuildAgainFromTheCheckedFileSetsTheSameValuesAndFreshReferences) {
  // The second build sets the values kept converted from the first check;
  // references must still name the objects of the new build.
  ASSERT_TRUE(world().scenes().load_now("Main")) << testing::PrintToString(error_lines());
  // Looked up after the second load, so the addresses compared below belong to the new build.
  auto& probe = component<TestProbe>(find("/Canvas"));
  EXPECT_EQ(probe.level, 7);
  EXPECT_EQ(probe.label, "first");
  EXPECT_EQ(probe.material, "Asphalt");
  EXPECT_TRUE(near(probe.offset, {0.5f, 1, -2}));
  EXPECT_EQ(probe.tint, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(probe.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe.target_object.get(), &find("/Canvas/Panel"));
  EXPECT_EQ(probe.peer.get(), &component<TestProbe>(find("/Late")));
  ASSERT_EQ(probe.items.size(), 4u);
  EXPECT_EQ(probe.items[3].get(), &find("/ConeA/Tip"));
  // The call has to land on the Button that find() returns now; a binding still tied to the first
  // build would leave this list empty.
  EXPECT_TRUE(probe.on_fire.invoke());
  EXPECT_EQ(component<TestSpecialTarget>(find("/Canvas/Panel/Button")).calls,
            (std::vector<std::string>{"Say:Home"}));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneBuildingTest, HandlerBindingsCallTheirTargets) {
  auto& probe = component<TestProbe>(find("/Canvas"));
  EXPECT_TRUE(probe.on_fire.invoke());
  EXPECT_EQ(component<TestSpecialTarget>(find("/Canvas/Panel/Button")).calls,
            (std::vector<std::string>{"Say:Home"}));
  ASSERT_EQ(probe.on_done.size(), 3u);
  for (const auto& call : probe.on_done) {
    EXPECT_TRUE(call.invoke());
  }
  // One handler without an argument, one with an integer and one with a float, in list order.
  // std::to_string writes 2.0f as "2.000000", so the last entry reads "Scale:2.000000".
  EXPECT_EQ(component<TestTarget>(find("/Late")).calls,
            (std::vector<std::string>{"Ping", "Add:3", "Scale:" + std::to_string(2.0f)}));
}

TEST_F(SceneBuildingTest, TemplateUsesExpandInPlaceWithTheirOverrides) {
  Object& cone_a = find("/ConeA");
  EXPECT_EQ(cone_a.tag(), "Prop");
  EXPECT_TRUE(near(cone_a.local_position(), {5, 0, 0}));
  EXPECT_TRUE(near(cone_a.local_euler_angles(), {0, 45, 0}));
  EXPECT_TRUE(near(cone_a.local_scale(), {1, 3, 1}));
  // The second use keeps the template's own name and position, and is inactive.
  Object& cone = find("/Cone");
  EXPECT_FALSE(cone.active_self());
  EXPECT_TRUE(near(cone.local_position(), {9, 9, 9}));

  // References inside a template resolve within its own copy.
  auto& probe_a = component<TestProbe>(cone_a);
  auto& probe_b = component<TestProbe>(cone);
  // Both copies come from one template, so a reference shared between them would make one of these
  // two probes point at the other copy's Tip.
  EXPECT_EQ(probe_a.target_object.get(), &find("/ConeA/Tip"));
  EXPECT_EQ(probe_a.target.get(), &component<TestTarget>(find("/ConeA/Tip")));
  EXPECT_EQ(probe_b.target_object.get(), &find("/Cone/Tip"));
  EXPECT_EQ(probe_b.target.get(), &component<TestTarget>(find("/Cone/Tip")));
}

}  // namespace
}  // namespace scene_io_test
