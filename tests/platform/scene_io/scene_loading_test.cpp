/*
 * Covers how scenes and templates get from the content folder into the world: the build list, the
 * immediate, end-of-frame and background loads, objects that outlive a load, and templates placed
 * at a pose. It also covers the path rules that keep names inside their folder, and the reading of
 * each file once. Most tests use the shared "valid" content; those that edit or delete files work
 * on a temporary copy, and the path tests build small folder trees of their own. Several checks
 * depend on when step() is called, because a queued load takes effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/scene.h"
#include "platform/scene_io/content_paths.h"
#include "scene_io_fixture.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace scene_io_test {
namespace {

using testing_support::write_file;

namespace fs = std::filesystem;
using engine::Object;
using engine::Ref;

class SceneLoadingTest : public SceneIoTest {
 protected:
  // Installs the content but loads no scene, since the way of loading is what the tests vary.
  void SetUp() override {
    SceneIoTest::SetUp();
    use_content(fixture_content("valid"));
  }
  // Gives a readable "(none)" when no scene is active, so a comparison fails with a message
  // instead of following a null pointer.
  std::string active_name() {
    engine::Scene* scene = world().scenes().active_scene();
    return scene != nullptr ? scene->name() : "(none)";
  }
};

TEST_F(SceneLoadingTest, BuildOrderComesFromBuildJson) {
  auto& scenes = world().scenes();
  EXPECT_EQ(scenes.build_count(), 2);
  EXPECT_EQ(scenes.build_index_of("Second"), 1);
  EXPECT_EQ(scenes.name_at(0), "Main");
  EXPECT_FALSE(scenes.build_index_of("Missing"));
}

TEST_F(SceneLoadingTest, LoadByNameOrIndexReplacesAtTheEndOfTheFrame) {
  auto& scenes = world().scenes();
  ASSERT_TRUE(scenes.load_now("Main"));
  // load() only queues the change: Main stays active until the step below ends the frame.
  ASSERT_TRUE(scenes.load("Second"));
  EXPECT_EQ(active_name(), "Main");
  step();
  EXPECT_EQ(active_name(), "Second");
  EXPECT_EQ(scenes.find("/Canvas"), nullptr);

  ASSERT_TRUE(scenes.load(0));
  step();
  EXPECT_EQ(active_name(), "Main");
  EXPECT_EQ(scenes.active_scene()->build_index(), 0);
  // The build list has two scenes, so index 7 is refused at the call itself, with no step needed.
  EXPECT_FALSE(scenes.load(7));
  EXPECT_TRUE(logged("build index 7 is out of range"));
}

TEST_F(SceneLoadingTest, LoadNowRunsTheSceneStartWork) {
  ASSERT_TRUE(world().scenes().load_now("Second"));
  // No step() has run, so "ground:started" shows that load_now does the start hooks before it
  // returns.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"ground:created object=none target=none peer=none fire=none",
                                      "ground:enabled", "ground:started"}));
}

TEST_F(SceneLoadingTest, BackgroundLoadWaitsAtNinetyPercentForActivation) {
  auto& scenes = world().scenes();
  ASSERT_TRUE(scenes.load_now("Main"));
  const auto pending = scenes.load_in_background("Second");
  ASSERT_NE(pending, nullptr);
  // Has to come before the first step; otherwise the load would be free to activate during the ten
  // frames below.
  pending->allow_activation(false);
  step(10);
  EXPECT_FLOAT_EQ(pending->progress(), 0.9f);
  EXPECT_FALSE(pending->done());
  EXPECT_EQ(active_name(), "Main");
  // Built but dormant: nothing of the new scene has run.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "ground:enabled"), 0);

  pending->allow_activation(true);
  step();
  EXPECT_TRUE(pending->done());
  EXPECT_FLOAT_EQ(pending->progress(), 1.0f);
  EXPECT_EQ(active_name(), "Second");
  // The journal still holds Main's entries, so this counts one line instead of comparing the list.
  // Exactly 1 means that activation ran the hook once.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "ground:enabled"), 1);
}

TEST_F(SceneLoadingTest, ObjectsKeptAliveSurviveALoad) {
  auto& scenes = world().scenes();
  ASSERT_TRUE(scenes.load_now("Main"));
  Object& late = find("/Late");
  const Ref<Object> kept = late.handle();
  const Ref<Object> dropped = find("/Canvas").handle();
  // Must be called before the load; Canvas gets no such call and its handle turns false.
  scenes.keep_alive(late);
  ASSERT_TRUE(scenes.load_now("Second"));
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  // The kept object moves into the survivors scene, yet the plain path "/Late" still finds it.
  EXPECT_EQ(kept->scene(), &scenes.survivors());
  EXPECT_TRUE(kept->active_in_hierarchy());
  EXPECT_EQ(scenes.find("/Late"), kept.get());
}

TEST_F(SceneLoadingTest, TemplateInstantiatedAtAPose) {
  ASSERT_TRUE(world().scenes().load_now("Second"));
  const engine::Quat turn = engine::quat_from_euler({0, 30, 0});
  // The pose replaces the template's own position, while its scale of {1, 3, 1} is kept.
  Object* cone = world().scenes().instantiate_template("props/cone", {4, 0, -2}, turn);
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->name(), "Cone");
  EXPECT_EQ(cone->scene(), world().scenes().active_scene());
  EXPECT_TRUE(near(cone->position(), {4, 0, -2}));
  EXPECT_TRUE(near(cone->euler_angles(), {0, 30, 0}));
  EXPECT_TRUE(near(cone->local_scale(), {1, 3, 1}));
  EXPECT_TRUE(cone->active_in_hierarchy());
  EXPECT_NE(std::find(journal().begin(), journal().end(),
                      "cone:created object=Tip target=Tip peer=none fire=none"),
            journal().end());

  // Each copy's references point into that copy.
  Object* second =
      world().scenes().instantiate_template("props/cone", {}, engine::Quat(1, 0, 0, 0));
  ASSERT_NE(second, nullptr);
  auto* probe = second->get_component<TestProbe>();
  ASSERT_NE(probe, nullptr);
  // With references shared between copies, this would be the Tip of the first cone.
  EXPECT_EQ(probe->target_object.get(), second->find("Tip"));
}

TEST_F(SceneLoadingTest, TemplatePathsThatLeaveTheFolderAreRefused) {
  for (const char* path :
       {"../scenes/Main", "/etc/passwd", "props/../../build", "props//cone", "props\\cone", ""}) {
    SCOPED_TRACE(path);
    // Cleared for each path, or the message logged for the first one would satisfy the check for
    // the rest.
    engine::log().clear();
    EXPECT_EQ(world().scenes().instantiate_template(path, {}, engine::Quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(logged("is not allowed"));
  }
  // A well-formed path with no file behind it gets a different message from a refused one.
  EXPECT_EQ(world().scenes().instantiate_template("props/none", {}, engine::Quat(1, 0, 0, 0)),
            nullptr);
  EXPECT_TRUE(logged("no template \"props/none\""));
}

TEST(ContentPaths, ASymbolicLinkOutOfTheFolderIsRefused) {
  testing_support::TempDir dir;
  write_file(dir.path() / "outside" / "secret.json", "{}");
  fs::create_directories(dir.path() / "templates");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "templates" / "link");
  std::string error;
  // The name "link/secret" looks harmless as text; only resolving the link shows that it ends up
  // outside the templates folder.
  EXPECT_FALSE(engine::content_file(dir.path() / "templates", "link/secret", true, error));
  EXPECT_NE(error.find("leaves the folder"), std::string::npos) << error;
  // No props folder exists here: a name is judged by where it leads, not by whether the file is
  // there.
  EXPECT_TRUE(engine::content_file(dir.path() / "templates", "props/cone", true, error));
  // With false as the third argument, a name with a folder part is refused.
  EXPECT_FALSE(engine::content_file(dir.path() / "scenes", "Levels/One", false, error));
}

TEST(ContentPaths, OneFolderAsksAboutEveryLinkOfEachName) {
  // The folder's own path is resolved once; each name is still looked at
  // part by part, so a link anywhere below the folder is followed.
  testing_support::TempDir dir;
  const fs::path templates = dir.path() / "templates";
  write_file(dir.path() / "outside" / "secret.json", "{}");
  write_file(templates / "props" / "cone.json", "{}");
  write_file(templates / "props" / "deep" / "pipe.json", "{}");
  fs::create_directory_symlink(dir.path() / "outside", templates / "props" / "away");
  fs::create_directory_symlink(templates / "props" / "deep", templates / "props" / "near");
  fs::create_symlink(dir.path() / "outside" / "secret.json", templates / "props" / "leak.json");
  fs::create_symlink(templates / "props" / "cone.json", templates / "props" / "alias.json");
  engine::ContentFolder folder(templates, true);
  // Links that stay below the folder are allowed, for folders ("near") and files ("alias") alike.
  // "props/away/none" is refused although nothing is there, because the link on the way already
  // leaves. "props/cone" is asked again at the end to show that the refusals in between do not
  // change its answer.
  const struct {
    const char* name;
    bool allowed;
  } cases[] = {
      {"props/cone", true},  {"props/deep/pipe", true},  {"props/near/pipe", true},
      {"props/alias", true}, {"props/none", true},       {"props/away/secret", false},
      {"props/leak", false}, {"props/away/none", false}, {"props/cone", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(folder.file(c.name, error).has_value(), c.allowed) << error;
    if (!c.allowed) {
      EXPECT_NE(error.find("leaves the folder"), std::string::npos) << error;
    }
  }
}

class CopiedContentTest : public SceneIoTest {
 protected:
  // Copies the content so that tests can change files freely. No source is installed here: a test
  // edits the copy first and then calls use_content(), unless it wants to edit after reading.
  void SetUp() override {
    SceneIoTest::SetUp();
    fs::copy(fixture_content("valid"), dir_.path(), fs::copy_options::recursive);
  }
  testing_support::TempDir dir_;
};

TEST_F(CopiedContentTest, EachFileIsReadOnce) {
  use_content(dir_.path());
  ASSERT_TRUE(world().scenes().load_now("Main"));
  // Changing the files afterwards changes nothing: every build starts from the
  // document read the first time.
  fs::remove(dir_.path() / "scenes" / "Main.json");
  write_file(dir_.path() / "templates" / "props" / "cone.json", "not json");
  // Loading Second in between replaces Main, so the next load has to build Main again with its
  // file gone.
  ASSERT_TRUE(world().scenes().load_now("Second"));
  ASSERT_TRUE(world().scenes().load_now("Main"));
  EXPECT_NE(world().scenes().instantiate_template("props/cone", {}, engine::Quat(1, 0, 0, 0)),
            nullptr);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(CopiedContentTest, ABrokenBuildListGivesAnEmptyOrderAndOneLine) {
  // The stray comma is at column 19, but the error is placed at column 20, on the "]" found where
  // another value was expected.
  write_file(dir_.path() / "build.json", "{\"scenes\": [\"Main\",]}");
  use_content(dir_.path());
  EXPECT_EQ(world().scenes().build_count(), 0);
  EXPECT_EQ(error_lines().size(), 1u);
  EXPECT_TRUE(logged("build.json: line 1, column 20: syntax error"))
      << testing::PrintToString(error_lines());
}

TEST_F(CopiedContentTest, BuildListNamesThatCannotNameAFileAreReported) {
  write_file(dir_.path() / "build.json", R"({"scenes": ["Main", "../Main", "Main"]})");
  use_content(dir_.path());
  // Bad entries are reported but keep their places, so the indexes of the other scenes do not
  // shift.
  EXPECT_EQ(world().scenes().build_count(), 3);
  EXPECT_TRUE(logged("build.json: scenes[1]: \"../Main\" cannot name a scene file"));
  EXPECT_TRUE(logged("build.json: scenes[2]: scene \"Main\" is listed twice"));
  // Being in the list does not make the name loadable.
  EXPECT_FALSE(world().scenes().load_now("../Main"));
}

}  // namespace
}  // namespace scene_io_test
