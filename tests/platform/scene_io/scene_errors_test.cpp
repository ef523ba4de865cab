/*
 * Feeds broken content to the scene loader and checks that the error lines say where the problem
 * is and that the loaded scene is left alone. A table of broken files drives one parameterised
 * test, which loads the good scene "Fine", tries the broken one, and then looks for a log line
 * built from the table row. The plain tests after it cover what the table cannot: several problems
 * in one file, the delayed and background ways of loading, and listing problems without a load.
 * Error text is compared literally, so rewording a message in the loader means updating the
 * strings here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_io_fixture.h"

namespace scene_io_test {
namespace {

// One broken scene and the error line it must produce, in the form "file: object: field: reason".
// The first three parts must open the line exactly; the reason may be a fragment found anywhere in
// it.
struct BrokenFile {
  const char* scene;
  const char* file;    // the file the error names
  const char* object;  // the object path, or the line and column of a syntax error
  const char* field;   // the field, "" when the problem is the object itself
  const char* reason;
};

// gtest prints a parameter through this operator when a test is listed or fails. Without it the
// struct would be shown as raw bytes. It has to stay in the namespace of BrokenFile, where
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const BrokenFile& c) {
  return out << c.scene;
}

// The scene name doubles as the test name, so it must be unique in the table and made of letters,
// digits and underscores. The file can differ from the scene: "BrokenTemplate" is the scene being
// loaded, but the bad value is written in templates/props/broken.json, so the error names that
// file and gives the object path from the template's own root, "/Crate/Lid".
const BrokenFile kBrokenFiles[] = {
    {"SyntaxError", "scenes/SyntaxError.json", "line 4, column 21", "", "syntax error"},
    {"DuplicateKey", "scenes/DuplicateKey.json", "line 12, column 13", "",
     "the key \"label\" is given twice in one object (first at line 10)"},
    {"HugeNumber", "scenes/HugeNumber.json", "", "", "number overflow parsing '1e400'"},
    {"UnknownType", "scenes/UnknownType.json", "/Root/Child", "components[1].type",
     "unknown component type \"NoSuchThing\""},
    {"UnknownField", "scenes/UnknownField.json", "/Root", "components[0] TestProbe.colour",
     "TestProbe has no field \"colour\""},
    {"WrongValueType", "scenes/WrongValueType.json", "/Root", "components[0] TestProbe.level",
     "expected an integer, found \"seven\""},
    {"WrongListEntry", "scenes/WrongListEntry.json", "/Root", "components[0] TestProbe.steps[1]",
     "expected an integer, found \"two\""},
    {"OutOfRange", "scenes/OutOfRange.json", "/Root", "components[0] TestProbe.small",
     "out of range"},
    {"UnresolvedReference", "scenes/UnresolvedReference.json", "/Root",
     "components[0] TestProbe.targetObject", "no object \"/Root/Missing\""},
    {"UnknownId", "scenes/UnknownId.json", "/Root", "components[0] TestProbe.items[1]",
     "no object has the id \"nobody\""},
    {"WrongComponentType", "scenes/WrongComponentType.json", "/Root",
     "components[0] TestProbe.target", "is a TestOther, not a TestTarget"},
    {"MissingComponent", "scenes/MissingComponent.json", "/Root", "components[0] TestProbe.target",
     "/Root/Plain has no TestTarget"},
    {"UnknownHandler", "scenes/UnknownHandler.json", "/Root",
     "components[0] TestProbe.onDone[1].method", "TestTarget has no handler \"Pong\""},
    {"BadHandlerArg", "scenes/BadHandlerArg.json", "/Root", "components[0] TestProbe.onFire.arg",
     "takes an integer argument, found \"three\""},
    {"MissingHandlerArg", "scenes/MissingHandlerArg.json", "/Root",
     "components[0] TestProbe.onFire.arg", "takes a string argument, found null"},
    {"ArgForNoArgHandler", "scenes/ArgForNoArgHandler.json", "/Root",
     "components[0] TestProbe.onFire.arg", "takes no argument"},
    {"MissingTemplate", "scenes/MissingTemplate.json", "/Root/Crate", "template",
     "no template \"props/nothing\""},
    {"EscapingTemplate", "scenes/EscapingTemplate.json", "/Sneaky", "template",
     "\"..\" are not allowed"},
    {"AbsoluteTemplate", "scenes/AbsoluteTemplate.json", "/Sneaky", "template",
     "an absolute path is not allowed"},
    {"BrokenTemplate", "templates/props/broken.json", "/Crate/Lid",
     "components[0] TestProbe.targetObject", "no object \"/Crate/Hinge\""},
    {"TemplateCycle", "templates/loop/b.json", "/B/children[0]", "template",
     "template \"loop/a\" uses itself (loop/a > loop/b > loop/a)"},
    {"DuplicateId", "scenes/DuplicateId.json", "/Holder/B", "id",
     "duplicate id \"same\" (also on /A)"},
    {"UnknownObjectKey", "scenes/UnknownObjectKey.json", "/Root", "colour",
     "unknown key \"colour\""},
    {"UnknownTemplateUseKey", "scenes/UnknownTemplateUseKey.json", "/Crate", "components",
     "unknown key \"components\""},
    {"BadTransform", "scenes/BadTransform.json", "/Root/Arm", "position",
     "expected a vector [x, y, z], found an array of 2"},
    {"BadActive", "scenes/BadActive.json", "/Root", "active", "expected a boolean"},
    {"MissingName", "scenes/MissingName.json", "/Root/children[0]", "name",
     "an object needs a name"},
    {"WrongSceneName", "scenes/WrongSceneName.json", "", "scene",
     "expected \"WrongSceneName\", found \"SomethingElse\""},
    // Overrides of a template use: the using file, the use as it writes it, the key path.
    {"OverrideUnknownId", "scenes/OverrideUnknownId.json", "/Lamp", "overrides.#nobody",
     "no object has the id \"nobody\" in templates/props/lamp.json"},
    {"OverrideBadTarget", "scenes/OverrideBadTarget.json", "/Lamp", "overrides.bulb",
     "expected \"/Root/Child\" or \"#id\" naming an object, found \"bulb\""},
    {"OverrideMissingComponent", "scenes/OverrideMissingComponent.json", "/Lamp",
     "overrides.#bulb.fields.TestOther",
     "/Lamp/Bulb has no TestOther component (it has TestTarget, TestProbe, TestProbe)"},
    {"OverrideAmbiguousComponent", "scenes/OverrideAmbiguousComponent.json", "/Lamp",
     "overrides.#bulb.fields.TestProbe",
     "/Lamp/Bulb has 2 TestProbe components; say which, from \"TestProbe[0]\" to "
     "\"TestProbe[1]\""},
    {"OverrideComponentIndex", "scenes/OverrideComponentIndex.json", "/Lamp",
     "overrides.#bulb.fields.TestProbe[2]", "has 2 TestProbe components, so there is no"},
    {"OverrideUnknownField", "scenes/OverrideUnknownField.json", "/Lamp", "fields.TestProbe.colour",
     "TestProbe has no field \"colour\""},
    {"OverrideWrongValueType", "scenes/OverrideWrongValueType.json", "/Lamp",
     "overrides.#bulb.fields.TestTarget.total", "expected an integer, found \"many\""},
    {"OverrideUnknownKey", "scenes/OverrideUnknownKey.json", "/Lamp", "overrides.#bulb.colour",
     "unknown key \"colour\" (an override has active, position"},
    {"OverrideBadActive", "scenes/OverrideBadActive.json", "/Lamp", "overrides./Lamp/Shade.active",
     "expected a boolean, found \"no\""},
    {"UseBadTag", "scenes/UseBadTag.json", "/Lamp", "tag", "expected a string, found an array"},
    {"OverrideBadTag", "scenes/OverrideBadTag.json", "/Lamp", "overrides.#bulb.tag",
     "expected a string, found 3"},
    // Values of an override are the using file's: its paths and ids, not the template's.
    {"OverrideForeignReference", "scenes/OverrideForeignReference.json", "/Light",
     "fields.TestProbe.targetObject",
     "no object \"/Lamp/Bulb\" in scenes/OverrideForeignReference.json (there is no root "
     "\"Lamp\")"},
    {"OverrideTemplateId", "scenes/OverrideTemplateId.json", "/Lamp",
     "fields.TestProbe.targetObject",
     "no object has the id \"bulb\" in scenes/OverrideTemplateId.json"},
    {"OverrideAddedComponent", "scenes/OverrideAddedComponent.json", "/Lamp",
     "overrides.#bulb.add_components[0] TestProbe.level", "expected an integer, found 1.5"},
    {"OverrideAddedChildEscapes", "scenes/OverrideAddedChildEscapes.json", "/Lamp/add_children[0]",
     "template", "\"..\" are not allowed"},
    {"OverrideCycle", "templates/loop/c.json", "/C/Lamp/add_children[0]", "template",
     "template \"loop/c\" uses itself (loop/c > loop/c)"},
    {"ChainUnknownId", "scenes/ChainUnknownId.json", "/Root",
     "components[0] TestProbe.targetObject",
     "no object has the id \"nobody\" in templates/props/lamp.json (the template that \"#lamp\" "
     "uses)"},
    {"ChainThroughPlainObject", "scenes/ChainThroughPlainObject.json", "/Root",
     "components[0] TestProbe.targetObject",
     "\"#plain\" is not a template use, so \"#plain#bulb\" names nothing"},
    // Private state is never scene data, wherever a file writes it.
    {"PrivateState", "scenes/PrivateState.json", "/Root", "components[0] TestProbe.secret",
     "\"secret\" is private state of TestProbe and cannot be set from a scene"},
    {"PrivateStateOverride", "scenes/PrivateStateOverride.json", "/Lamp",
     "overrides.#bulb.fields.TestProbe[0].secret",
     "\"secret\" is private state of TestProbe and cannot be set from a scene"},
    {"PrivateStateTemplate", "templates/props/private.json", "/Safe",
     "components[0] TestProbe.secret",
     "\"secret\" is private state of TestProbe and cannot be set from a scene"},
};

class BrokenSceneTest : public SceneIoTest, public testing::WithParamInterface<BrokenFile> {};

// Loads "Fine" first so that there is a scene to lose, then checks both the message and that
// nothing of "Fine" was replaced.
TEST_P(BrokenSceneTest, NamesFileObjectAndFieldAndBuildsNothing) {
  const BrokenFile& c = GetParam();
  use_content(fixture_content("broken"));
  // The journal is not cleared after this load, yet it must be empty at the end, so "Fine" has to
  // stay free of components that write to it.
  ASSERT_TRUE(world().scenes().load_now("Fine"));
  EXPECT_FALSE(world().scenes().load_now(c.scene));

  // For the UnknownField row this builds "scenes/UnknownField.json: /Root: components[0]
  // TestProbe.colour: ".
  std::string expected = std::string(c.file) + ": ";
  // An empty part is left out together with its ": ". WrongSceneName has no object, so it expects
  // "scenes/WrongSceneName.json: scene: ", and HugeNumber expects the file name alone.
  if (*c.object != '\0') {
    expected += std::string(c.object) + ": ";
  }
  if (*c.field != '\0') {
    expected += std::string(c.field) + ": ";
  }
  bool found = false;
  for (const auto& line : error_lines()) {
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // The prefix ends in ": ", so a row for "TestProbe.target" does not accept a line about
    // "TestProbe.targetObject". Other error lines are tolerated here; exact lists are checked by
    // the tests further down.
    if (line.rfind(expected, 0) == 0 && line.find(c.reason) != std::string::npos) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << "wanted a line starting \"" << expected << "\" and containing \""
                     << c.reason << "\"; got " << testing::PrintToString(error_lines());

  // Nothing was built: the loaded scene stays and no hook of the file ran.
  ASSERT_NE(world().scenes().active_scene(), nullptr);
  EXPECT_EQ(world().scenes().active_scene()->name(), "Fine");
  // Keeper is an object of "Fine", so finding it shows that the scene kept its contents and not
  // just its name.
  EXPECT_NE(world().scenes().find("/Keeper"), nullptr);
  EXPECT_TRUE(journal().empty()) << testing::PrintToString(journal());
}

// Makes one test per table row, so a new broken file needs only a content file and a row.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSceneTest, testing::ValuesIn(kBrokenFiles),
                         [](const auto& param_info) {
                           // Names the test after its scene, as in
                           // "Files/BrokenSceneTest.NamesFileObjectAndFieldAndBuildsNothing/DuplicateId";
                           // the default would be the row's index, which shifts when a row is
                           // inserted.
                           return std::string(param_info.param.scene);
                         });

class SceneErrorsTest : public SceneIoTest {};

TEST_F(SceneErrorsTest, EveryProblemOfAFileGetsItsOwnLine) {
  use_content(fixture_content("broken"));
  // Checking goes on after the first bad value, so one failed load reports all three. The
  // comparison below is exact in text, count and order. It also pins two details: 1.5 is refused
  // for an integer field instead of being rounded, and a failed path says which part of it was not
  // found.
  EXPECT_FALSE(world().scenes().load_now("ManyProblems"));
  // Field values come in key order, whatever their order in the file.
  EXPECT_EQ(error_lines(),
            (std::vector<std::string>{
                "scenes/ManyProblems.json: /Root: components[0] TestProbe.label: expected a "
                "string, found 3",
                "scenes/ManyProblems.json: /Root: components[0] TestProbe.level: expected an "
                "integer, found 1.5",
                "scenes/ManyProblems.json: /Root: components[0] TestProbe.targetObject: no object "
                "\"/Nowhere\" in scenes/ManyProblems.json (there is no root \"Nowhere\")",
            }));
}

TEST_F(SceneErrorsTest, AFailedLoadKeepsTheLoadedSceneWhateverTheWay) {
  use_content(fixture_content("broken"));
  ASSERT_TRUE(world().scenes().load_now("Fine"));
  // A handle turns false once its object is destroyed. That catches a reload of "Fine", which
  // would bring back a Keeper with the same name but not the same object.
  const engine::Ref<engine::Object> keeper = find("/Keeper").handle();

  // The file is broken and load() still returns true, so true means that the request was taken,
  // not that the scene will load. The outcome shows after the frame step.
  EXPECT_TRUE(world().scenes().load("UnknownField"));
  step();
  const auto background = world().scenes().load_in_background("WrongValueType");
  ASSERT_NE(background, nullptr);
  // A background load of a broken file hands back an operation that has already failed, before any
  // frame has run. Callers have to ask failed(), since the pointer is not null.
  EXPECT_TRUE(background->failed());
  // Several frames, so that a swap that was wrongly left pending would have time to happen before
  // the checks.
  step(5);

  EXPECT_TRUE(keeper);
  EXPECT_EQ(world().scenes().active_scene()->name(), "Fine");
  EXPECT_TRUE(journal().empty());
}

TEST_F(SceneErrorsTest, ProblemsCanBeListedWithoutLoading) {
  // The world owns the source after use_content(); this reference is good for as long as that
  // source stays installed.
  auto& source = use_content(fixture_content("broken"));
  EXPECT_TRUE(source.scene_problems("Fine").empty());
  // The same three problems that a load of "ManyProblems" logs.
  EXPECT_EQ(source.scene_problems("ManyProblems").size(), 3u);
  // A template is named by its path below the templates folder, without the ".json".
  EXPECT_TRUE(source.template_problems("props/fine").empty());
  EXPECT_EQ(
      source.template_problems("props/broken"),
      (std::vector<std::string>{"templates/props/broken.json: /Crate/Lid: components[0] "
                                "TestProbe.targetObject: no object \"/Crate/Hinge\" in "
                                "templates/props/broken.json (/Crate has no child \"Hinge\")"}));
  // A refused path comes back as a problem in the list, not as an exception. The size is asserted
  // first because the next line indexes the result.
  ASSERT_EQ(source.template_problems("../build").size(), 1u);
  EXPECT_NE(source.template_problems("../build")[0].find("is not allowed"), std::string::npos);
  // Listing hands the problems to the caller and logs none of them, whereas a failed load writes
  // them to the log.
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace scene_io_test
