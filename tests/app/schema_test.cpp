// `roadworks --dump-schema`: the registry as JSON, for content checks and tools.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"

namespace app_test {
namespace {

using nlohmann::json;

// Runs the binary once and lets all the tests look things up in the same parsed schema.
class SchemaTest : public ProtocolTest {
 protected:
  static const json& schema() {
    // A static local, so the child process runs on the first call only. It also lives to the end
    // of the program, which keeps the references handed out by type() valid.
    static const json dumped = [] {
      testing_support::TempDir logs;
      RoadworksProcess roadworks({"--dump-schema"}, logs.path() / "stderr.txt");
      roadworks.close_input();
      std::string text;
      // Reads to the end of the output before waiting, as a large schema could fill the pipe and
      // hold the child up. The newlines that read_line() cuts off are put back.
      for (const auto& line : roadworks.read_remaining_lines()) {
        text += line + "\n";
      }
      EXPECT_EQ(roadworks.wait(), 0);
      return json::parse(text);  // throws, failing the test, when not JSON
    }();
    return dumped;
  }
  static const json& type(const std::string& name) {
    for (const auto& t : schema()["types"]) {
      if (t["name"] == name) {
        return t;
      }
    }
    // The function returns a reference, so the failing path needs an object that outlives the
    // call. The test is already marked as failed and goes on with a null value.
    static const json none;
    ADD_FAILURE() << "no type " << name << " in the schema";
    return none;
  }
  static std::vector<std::string> names(const json& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) {
      out.push_back(entry["name"]);
    }
    return out;
  }
};

TEST_F(SchemaTest, TheLevelDirectorsFieldsComeInDeclaredOrderWithPrivateStateMarked) {
  const json& director = type("GameManager");
  // Only these twelve leading fields have a fixed order here. Fields declared after them may
  // change without breaking the comparison.
  const std::vector<std::string> first = {
      "Levels",       "levels",     "levelno",      "L5_slidr",
      "m_timerLabel", "s_minutes",  "s_second",     "m_startingMinutes",
      "m_seconds",    "m_leftTime", "m_startTimer", "Stop"};
  std::vector<std::string> fields = names(director["fields"]);
  // Cuts the list to the twelve compared names. A shorter list is padded with empty strings and so
  // fails the comparison.
  fields.resize(first.size());
  EXPECT_EQ(fields, first);
  for (const auto& field : director["fields"]) {
    // Covers all the fields, not just the first twelve. The check works both ways: the named ones
    // must be read-only and each other one must be settable, so a new private field has to be
    // added here.
    const bool private_state = field["name"] == "m_startingMinutes" ||
                               field["name"] == "m_seconds" || field["name"] == "m_leftTime" ||
                               field["name"] == "Stop" || field["name"] == "onetime";
    EXPECT_EQ(field["read_only"], private_state) << field;
  }
}

TEST_F(SchemaTest, TheResultScreenListsItsHandlersWithTheirArguments) {
  const json& results = type("GP_Manager");
  // Joins name and argument into one text such as "Next(none)", so that a handler with the right
  // name but another argument counts as absent.
  const std::set<std::string> handlers = [&] {
    std::set<std::string> out;
    for (const auto& h : results["handlers"]) {
      out.insert(h["name"].get<std::string>() + "(" + h["argument"].get<std::string>() + ")");
    }
    return out;
  }();
  // Looks for these five only, so further handlers are allowed.
  for (const std::string expected : {"GamePlayFun(string)", "CompleteFun(none)", "FailFun(none)",
                                     "PauseFun(none)", "Next(none)"}) {
    EXPECT_EQ(handlers.count(expected), 1u) << expected;
  }
}

TEST_F(SchemaTest, EngineTypesShowTheirPropertiesAliasesAndGlobals) {
  const json& slider = type("Slider");
  ASSERT_EQ(slider["properties"].size(), 2u);
  // Compares the whole entry, so an extra or absent key fails as well. An alias is listed as a
  // property of its own and stays settable.
  EXPECT_EQ(slider["properties"][0], json({{"name", "min"},
                                           {"type", {{"kind", "number"}}},
                                           {"settable", true},
                                           {"alias_of", "minValue"}}));
  EXPECT_EQ(type("BoxCollider")["base"], "Collider");
  const std::vector<std::string> globals = names(schema()["globals"]);
  // A sample of the globals, found by full name in any order.
  for (const std::string expected : {"Time.timeScale", "Audio.paused", "Quality.level",
                                     "Skybox.material", "App.openedUrls", "Device.ramMB"}) {
    EXPECT_NE(std::find(globals.begin(), globals.end(), expected), globals.end()) << expected;
  }
  const std::vector<std::string> object = names(schema()["object_properties"]);
  EXPECT_NE(std::find(object.begin(), object.end(), "button"), object.end());
}

TEST_F(SchemaTest, EveryReferencedTypeIsInTheSchema) {
  // All names are collected before anything is checked, because a type may refer to one that comes
  // later in the list.
  std::set<std::string> known;
  for (const auto& t : schema()["types"]) {
    known.insert(t["name"]);
  }
  // A std::function, since the lambda calls itself: a list type holds the type of its items under
  // "element", and lists can be nested.
  std::function<void(const json&, const std::string&)> check = [&](const json& type_json,
                                                                   const std::string& where) {
    // The plain "Component" is let through without an entry of its own in the schema.
    if (type_json["kind"] == "component" && type_json["component"] != "Component") {
      EXPECT_EQ(known.count(type_json["component"]), 1u) << where << " " << type_json;
    }
    if (type_json.contains("element")) {
      check(type_json["element"], where);
    }
  };
  for (const auto& t : schema()["types"]) {
    // A null base means the type has no base to look up.
    if (!t["base"].is_null()) {
      EXPECT_EQ(known.count(t["base"]), 1u) << t["name"];
    }
    for (const auto& f : t["fields"]) {
      check(f["type"], t["name"].get<std::string>() + "." + f["name"].get<std::string>());
    }
  }
}

}  // namespace
}  // namespace app_test
