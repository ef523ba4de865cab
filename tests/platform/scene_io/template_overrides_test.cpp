#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/epsilon.hpp>

#include "scene_io_fixture.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace scene_io_test {
namespace {

using testing_support::write_file;

namespace fs = std::filesystem;
using engine::Object;

std::size_t count_of(Object& object, const std::string& type) {
  std::size_t count = 0;
  for (const auto& c : object.components()) {
    count += c->type() != nullptr && c->type()->name == type ? 1u : 0u;
  }
  return count;
}

class TemplateOverridesTest : public SceneIoTest {
 protected:
  void SetUp() override {
    SceneIoTest::SetUp();
    use_content(fixture_content("overrides"));
    ASSERT_TRUE(world().scenes().load_now("Placed")) << testing::PrintToString(error_lines());
  }
};

TEST_F(TemplateOverridesTest, RootFieldsReplaceTheTemplateValuesAndResolveInTheUsingFile) {
  auto& probe = component<TestProbe>(find("/LampA"));
  EXPECT_EQ(probe.label, "a");
  EXPECT_EQ(probe.level, 1);  // not overridden: the template's value
  // "/Canvas/Panel" is the scene's object, not something inside the template.
  EXPECT_EQ(probe.target_object.get(), &find("/Canvas/Panel"));
  EXPECT_EQ(find("/LampA").tag(), "Beacon");
}

TEST_F(TemplateOverridesTest, DescendantsTakeActiveFlagsFieldsAndPlacement) {
  Object& bulb = find("/LampA/Bulb");
  EXPECT_EQ(bulb.tag(), "Glow");
  EXPECT_FALSE(bulb.active_self());
  EXPECT_EQ(component<TestTarget>(bulb).total, 5);
  // "TestProbe[1]" is the second probe; the first keeps its values.
  EXPECT_EQ(component<TestProbe>(bulb, 0).label, "bulb");
  EXPECT_EQ(component<TestProbe>(bulb, 1).label, "second");
  EXPECT_EQ(component<TestProbe>(bulb, 1).level, 2);
  EXPECT_TRUE(glm::all(
      glm::epsilonEqual(find("/LampA/Shade").local_position(), engine::Vec3(0, 2, 0), 1e-5f)));
}

TEST_F(TemplateOverridesTest, AddedComponentsAndChildrenBelongToTheUsingFile) {
  Object& shade = find("/LampA/Shade");
  ASSERT_EQ(shade.components().size(), 1u);
  EXPECT_EQ(component<TestTarget>(shade).total, 9);
  Object& moth = find("/LampA/Shade/Moth");
  EXPECT_EQ(component<TestProbe>(moth).target_object.get(), &find("/LampA/Bulb"));
  // The id "moth" is the scene's: another use's component refers to it.
  EXPECT_EQ(component<TestProbe>(find("/Post"), 0).peer.get(), &component<TestProbe>(moth));
  EXPECT_EQ(component<TestProbe>(find("/Post/SideLamp")).label, "lamp");
}

TEST_F(TemplateOverridesTest, AnotherUseOfTheSameTemplateIsUntouched) {
  Object& lamp = find("/Lamp");
  EXPECT_EQ(lamp.tag(), "Light");
  EXPECT_EQ(find("/Lamp/Bulb").tag(), "Untagged");
  EXPECT_EQ(component<TestProbe>(lamp).label, "lamp");
  EXPECT_EQ(component<TestProbe>(lamp).target_object.get(), &find("/Lamp/Bulb"));
  EXPECT_TRUE(find("/Lamp/Bulb").active_self());
  EXPECT_EQ(component<TestTarget>(find("/Lamp/Bulb")).total, 1);
  EXPECT_EQ(component<TestProbe>(find("/Lamp/Bulb"), 1).label, "spare");
  EXPECT_EQ(find("/Lamp/Shade").components().size(), 0u);
  EXPECT_EQ(find("/Lamp/Shade").find("Moth"), nullptr);
}

TEST_F(TemplateOverridesTest, NestedTemplatesCarryTheirOverridesAndTheSceneHasTheLastWord) {
  auto& top = component<TestProbe>(find("/Post/TopLamp"));
  EXPECT_EQ(top.label, "top");
  EXPECT_EQ(top.target.get(), &component<TestTarget>(find("/Post/TopLamp/Bulb")));
  // The post sets 3; the scene, overriding through the post, sets 7.
  EXPECT_EQ(component<TestTarget>(find("/Post/TopLamp/Bulb")).total, 7);
  EXPECT_FALSE(find("/Post/Base").active_self());
  // "#post#top#bulb": the id "bulb" inside the lamp that the post's "#top" places.
  EXPECT_EQ(component<TestProbe>(find("/Post")).target_object.get(), &find("/Post/TopLamp/Bulb"));
  EXPECT_EQ(count_of(find("/Post"), "TestProbe"), 1u);

  // Built at run time, the post keeps its own override and not the scene's.
  Object* copy = world().scenes().instantiate_template("parts/post", {}, engine::Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(component<TestProbe>(*copy->find("TopLamp")).label, "top");
  EXPECT_EQ(component<TestTarget>(*copy->find("TopLamp")->find("Bulb")).total, 3);
  EXPECT_TRUE(copy->find("Base")->active_self());
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateOverridesTest, EverythingReadUpFrontBuildsTheSameAfterTheParsedFilesGo) {
  // Reading every file at start-up lets the parsed files go; a build then
  // works from what the checked files kept: converted values, and the
  // values with references copied out.
  world().scenes().unload_everything();
  use_content(fixture_content("overrides")).read_everything();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    world().scenes().unload_everything();
    ASSERT_TRUE(world().scenes().load_now("Placed")) << testing::PrintToString(error_lines());
    auto& probe = component<TestProbe>(find("/LampA"));
    EXPECT_EQ(probe.label, "a");
    EXPECT_EQ(probe.level, 1);
    EXPECT_EQ(probe.target_object.get(), &find("/Canvas/Panel"));
    EXPECT_EQ(component<TestProbe>(find("/Lamp")).target_object.get(), &find("/Lamp/Bulb"));
    EXPECT_EQ(component<TestTarget>(find("/Post/TopLamp/Bulb")).total, 7);
    EXPECT_EQ(component<TestProbe>(find("/Post")).target_object.get(), &find("/Post/TopLamp/Bulb"));
    Object* copy =
        world().scenes().instantiate_template("parts/post", {}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(component<TestProbe>(*copy->find("TopLamp")).target.get(),
              &component<TestTarget>(*copy->find("TopLamp")->find("Bulb")));
    EXPECT_EQ(component<TestTarget>(*copy->find("TopLamp")->find("Bulb")).total, 3);
  }
  EXPECT_EQ(errors(), 0u);
}

class DeepOverridesTest : public SceneIoTest {
 protected:
  testing_support::TempDir dir_;
};

TEST_F(DeepOverridesTest, AddedChildrenCountTowardsTheNestingCap) {
  // A use whose added child is a use whose added child is ... : each level
  // is one level of nesting, and the cap holds.
  std::string nested = R"({"name": "Leaf"})";
  for (int i = 0; i < 100; ++i) {
    nested = R"({"template": "box", "name": "B)" + std::to_string(i) + R"(", "add_children": [)" +
             nested + "]}";
  }
  write_file(dir_.path() / "build.json", R"({"scenes": ["Deep"]})");
  write_file(dir_.path() / "templates" / "box.json",
             R"({"template": "box", "root": {"name": "Box"}})");
  write_file(dir_.path() / "scenes" / "Deep.json",
             R"({"scene": "Deep", "objects": [)" + nested + "]}");
  use_content(dir_.path());
  EXPECT_FALSE(world().scenes().load_now("Deep"));
  EXPECT_TRUE(logged("objects are nested deeper than 64 levels"))
      << testing::PrintToString(error_lines());
}

}  // namespace
}  // namespace scene_io_test
