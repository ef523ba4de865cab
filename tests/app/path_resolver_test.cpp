/*
 * Exercises the text paths that name objects, components, fields and globals in a running world. A
 * small probe component, registered under its own name, supplies fields for the paths to walk
 * through, and SetUp builds the same few objects for each test. The tests then read through three
 * routes: a single resolve, a watch that is kept and read again, and protocol commands, which also
 * write. Bad paths are checked for the reason they give.
 */
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/paths/path_resolver.h"
#include "app/paths/path_watch.h"
#include "app/protocol/protocol_session.h"
#include "app/registration.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry/registry.h"
#include "platform/media/animator.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/value_json.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/game/game_fixture.h"

namespace {

using nlohmann::json;

/// A component with one field of each shape the paths walk through.
class PathProbe : public engine::Component {
 public:
  std::string label;
  std::vector<int> numbers;
  engine::Ref<engine::Object> target;
  // Shared by all probes and outlives each test's world, so SetUp assigns it again.
  static int shared;

  // Not registered, so no path reaches it; the app event test reads it directly.
  std::vector<bool> pauses;
  void on_app_paused(bool paused) override { pauses.push_back(paused); }
};
int PathProbe::shared = 0;

void register_probe() {
  // SetUp runs before each test but the registry lasts for the whole process, so the type is added
  // only the first time.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::registry()
        .component<PathProbe>("PathProbe")
        .field("label", &PathProbe::label)
        .field("numbers", &PathProbe::numbers)
        .field("target", &PathProbe::target)
        .static_field("shared", &PathProbe::shared);
  });
}

/// Survivor "Keeper" and, in the scene, A (child A1), inactive B and "Sign.A"
/// with a Text; each but Sign.A carries a PathProbe labelled after it.
class PathResolverTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // Types are registered before the base SetUp and before any component is added to an object.
    app::register_all_types();
    register_probe();
    GameTest::SetUp();
    engine::Object& a = world().create_object("A");
    a.set_local_position({1.0f, 2.0f, 3.0f});
    probe(a, "a").numbers = {10, 20, 30};
    probe(world().create_object("A1", &a), "a1");
    engine::Object& b = world().create_object("B");
    probe(b, "b");
    b.set_active(false);
    world().create_object("Sign.A").add_component<engine::Text>().set_text("hello");
    // Made last, yet first in load order once it survives loads.
    engine::Object& keeper = world().create_object("Keeper");
    probe(keeper, "keeper");
    // Surviving objects come before the scene's own in load order. This makes the probes keeper
    // #0, a #1, a1 #2 and b #3, the numbers used by the paths below.
    world().scenes().keep_alive(keeper);
    // Points at an inactive object, so the reads also show that a reference to one still resolves.
    a.get_component<PathProbe>()->target = b.handle();
    PathProbe::shared = 5;
  }

  // Adds a labelled probe and returns it, so that a caller can go on to fill in other fields.
  PathProbe& probe(engine::Object& object, std::string label) {
    auto& p = object.add_component<PathProbe>();
    p.label = std::move(label);
    return p;
  }
  // Resolves the path afresh on each call and lets PathError through to the test.
  json get(const std::string& path) {
    return engine::value_to_json(app::resolve_path(world(), path).value);
  }
  // A new session for each command; what a "set" changes is kept in the world.
  json ask(const json& command) { return app::ProtocolSession(world()).answer_command(command); }
};

// Without a number, a type name means its first live component, so PathProbe and PathProbe#0 both
// read "keeper". Inactive B still counts, as #3. "/Sign.A.name" shows that a dot may belong to an
// object's name, and "/A.text" that a component the object lacks reads as null.
const std::vector<std::pair<std::string, json>> kReadCases = {
    {"PathProbe.label", "keeper"},
    {"PathProbe#0.label", "keeper"},
    {"PathProbe#1.label", "a"},
    {"PathProbe#2.label", "a1"},
    {"PathProbe#3.label", "b"},
    {"PathProbe::shared", 5},
    {"PathProbe#1.numbers", json::array({10, 20, 30})},
    {"PathProbe#1.numbers[1]", 20},
    {"PathProbe#1.numbers.length", 3},
    {"PathProbe#1.target", {{"object", "B"}, {"path", "/B"}, {"active", false}}},
    {"PathProbe#1.target.name", "B"},
    {"PathProbe#1.object.children[0].name", "A1"},
    {"/A.position", json::array({1, 2, 3})},
    {"/A.localScale", json::array({1, 1, 1})},
    {"/A.tag", "Untagged"},
    {"/A.childCount", 1},
    {"/A.children.length", 1},
    {"/A/A1.activeInHierarchy", true},
    {"/B.active", false},
    {"/B.activeInHierarchy", false},
    {"/A:PathProbe.enabled", true},
    {"/A:PathProbe.object.name", "A"},
    {"/A:PathProbe", {{"type", "PathProbe"}, {"object", "/A"}, {"enabled", true}}},
    {"/A.text", nullptr},
    {"/Sign.A.name", "Sign.A"},
    {"/Sign.A.text.text", "hello"},
    {"/Sign.A:Text.color", json::array({1, 1, 1, 1})},
    {"Text.text", "hello"},
    {"Time.frameCount", 0},
};

TEST_F(PathResolverTest, ReadsFollowTheirPath) {
  for (const auto& [path, expected] : kReadCases) {
    EXPECT_EQ(get(path), expected) << path;
  }
}

TEST_F(PathResolverTest, AWatchedPathReadsAsItsPathDoes) {
  for (const auto& [path, expected] : kReadCases) {
    app::PathWatch watch(world(), path);
    EXPECT_EQ(watch.value(), expected) << path;
    // The second read must give the same value, whatever the watch remembers from the first.
    EXPECT_EQ(watch.value(), expected) << path << ", read again";
  }
  // An unknown type or a malformed number fails when the watch is made. An object that does not
  // exist yet is different: the next test shows that it is waited for.
  EXPECT_THROW(app::PathWatch(world(), "Probe.label"), app::PathError);
  EXPECT_THROW(app::PathWatch(world(), "PathProbe#x"), app::PathError);
}

TEST_F(PathResolverTest, AWatchedPathWaitsForWhatItNamesAndFollowsChanges) {
  app::PathWatch later(world(), "/Later:PathProbe.label");
  app::PathWatch second(world(), "PathProbe#1.label");
  app::PathWatch through(world(), "PathProbe#1.target.name");
  // No value at all, which is not the same as a JSON null.
  EXPECT_EQ(later.value(), std::nullopt) << "not there yet";
  EXPECT_EQ(second.value(), "a");
  EXPECT_EQ(through.value(), "B");

  engine::Object& made = world().create_object("Later");
  probe(made, "first");
  EXPECT_EQ(later.value(), "first");
  made.destroy();
  // A destroyed object stays until the frame ends, so a step is needed before the watch loses it.
  step();
  EXPECT_EQ(later.value(), std::nullopt) << "gone";
  probe(world().create_object("Later"), "second");
  EXPECT_EQ(later.value(), "second") << "the new object at the same path";

  // A root that joins the survivors comes before the scene's objects.
  engine::Object& early = world().create_object("Early");
  probe(early, "early");
  // Early joins Keeper among the survivors and becomes #1, pushing a to #2. The watch on
  // PathProbe#1 therefore changes from "a" to "early": it follows the position, not the component
  // it first found.
  world().scenes().keep_alive(early);
  EXPECT_EQ(second.value(), "early");

  // An empty reference on the way is waited out.
  engine::Object& a = *world().scenes().find("/A");
  a.get_component<PathProbe>()->target = {};
  // Starts from /A because PathProbe#1 now means Early's probe.
  app::PathWatch a_target(world(), "/A:PathProbe.target.name");
  EXPECT_EQ(a_target.value(), std::nullopt);
  engine::Object& doomed = world().create_object("Doomed");
  a.get_component<PathProbe>()->target = doomed.handle();
  EXPECT_EQ(a_target.value(), "Doomed");
  doomed.destroy();
  step();
  EXPECT_EQ(a_target.value(), std::nullopt) << "a handle that has gone";
  // An object may refer to itself; the watch recovers from the dead handle as soon as the field
  // holds a live one.
  a.get_component<PathProbe>()->target = a.handle();
  EXPECT_EQ(a_target.value(), "A");
}

TEST_F(PathResolverTest, PathsThatNameNothingSayWhy) {
  // Each row pairs a path with a part of the message expected for it. The world has 4 probes,
  // numbered 0 to 3, so PathProbe#4 is the first number past the end; likewise numbers[3] on a
  // list of 3.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty path"},
      {"Probe", "no registered component type or global \"Probe\""},
      {"PathProbe#4", "only 4 live PathProbe components"},
      {"PathProbe#x", "expected a number after PathProbe#"},
      {"PathProbe::nothing", "PathProbe has no static field \"nothing\""},
      {"PathProbe:shared", "expected \"::\""},
      {"PathProbe.nothing", "has no field or property \"nothing\""},
      {"PathProbe#1.numbers[3]", "past the end of a list of 3"},
      {"PathProbe#1.numbers[-1]", "list index"},
      {"PathProbe#1.numbers[1", "missing ']'"},
      {"PathProbe#1.numbers.size", "only [i] and .length"},
      {"PathProbe#1.label.length", "needs an object or a component"},
      {"PathProbe#1.label[0]", "needs a list"},
      {"PathProbe.", "empty name"},
      {"/Nowhere.name", "no object at /Nowhere"},
      {"/A.speed", "object /A has no property \"speed\""},
      {"/A:Text", "object /A has no Text component"},
      {"/A:Nothing", "no registered component type \"Nothing\""},
      {"Time.later", "no global \"Time.later\""},
      {"Time", "needs a name after it"},
  };
  for (const auto& [path, message] : cases) {
    try {
      app::resolve_path(world(), path);
      // Reached only when no exception was thrown. Without it, a path that wrongly resolved would
      // pass unnoticed.
      ADD_FAILURE() << path << " resolved";
    } catch (const app::PathError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(message), std::string::npos) << path << ": " << what;
      // The message must also quote the whole path as it was given, not just the part that failed.
      EXPECT_NE(what.find("\"" + path + "\""), std::string::npos) << "names the path: " << what;
    }
  }
}

TEST_F(PathResolverTest, ADeadHandleReadsAsNullAndCannotBeWalked) {
  engine::Object& doomed = world().create_object("Doomed");
  PathProbe& a = *world().scenes().find("/A")->get_component<PathProbe>();
  a.target = doomed.handle();
  doomed.destroy();
  // destroy() takes effect at the end of the frame, so the name can still be read here and not
  // after the step.
  EXPECT_EQ(get("PathProbe#1.target.name"), "Doomed") << "alive until the frame ends";
  step();
  // Reading the reference itself gives null, while going on through it to a name is an error.
  EXPECT_EQ(get("PathProbe#1.target"), nullptr);
  try {
    app::resolve_path(world(), "PathProbe#1.target.name");
    ADD_FAILURE() << "walked through a dead handle";
  } catch (const app::PathError& e) {
    EXPECT_NE(std::string(e.what()).find("dead"), std::string::npos) << e.what();
  }
}

TEST_F(PathResolverTest, SetWritesFieldsEntriesStaticsAndReferences) {
  EXPECT_EQ(ask({{"cmd", "set"}, {"path", "PathProbe#1.numbers[0]"}, {"value", 11}})["ok"], true);
  EXPECT_EQ(get("PathProbe#1.numbers"), json::array({11, 20, 30}));
  EXPECT_EQ(ask({{"cmd", "set"}, {"path", "PathProbe::shared"}, {"value", 9}})["ok"], true);
  EXPECT_EQ(PathProbe::shared, 9);
  // A reference is written as the path of an object in a string, and the read below goes through
  // it to the name.
  EXPECT_EQ(ask({{"cmd", "set"}, {"path", "PathProbe#1.target"}, {"value", "/A/A1"}})["ok"], true);
  EXPECT_EQ(get("PathProbe#1.target.name"), "A1");
  EXPECT_EQ(ask({{"cmd", "set"}, {"path", "/A.active"}, {"value", false}})["ok"], true);
  // Only A was switched off; its child A1 is inactive in the hierarchy through its parent.
  EXPECT_EQ(get("/A/A1.activeInHierarchy"), false);
  // A is inactive by now, and its component can still be found and written.
  EXPECT_EQ(ask({{"cmd", "set"}, {"path", "/A:PathProbe.enabled"}, {"value", false}})["ok"], true);
  EXPECT_FALSE(world().scenes().find("/A")->get_component<PathProbe>()->enabled());

  const json refused = ask({{"cmd", "set"}, {"path", "PathProbe#1.target"}, {"value", "/Nowhere"}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("no object at /Nowhere"), std::string::npos)
      << refused;
  EXPECT_EQ(get("PathProbe#1.target.name"), "A1") << "a refused value changes nothing";

  // The first entry is a valid int and the second is not, so the error has to point at entry [1].
  const json wrong = ask({{"cmd", "set"}, {"path", "PathProbe#1.numbers"}, {"value", {1, "x"}}});
  EXPECT_EQ(wrong["ok"], false);
  EXPECT_NE(wrong["error"].get<std::string>().find("[1]"), std::string::npos) << wrong;
}

TEST_F(PathResolverTest, EngineComponentsOfAnObjectHaveTheirProperties) {
  engine::Object& truck = world().create_object("Truck");
  truck.add_component<engine::Rigidbody>();
  // Starts disabled, so that the later write of true is a real change. The button is likewise
  // given a value other than the usual one.
  truck.add_component<engine::BoxCollider>().set_enabled(false);
  truck.add_component<engine::Renderer>().set_material(engine::Material{"Rust"});
  auto& animator = truck.add_component<engine::Animator>();
  animator.play("Dig");
  animator.set_bool("Loaded", true);
  truck.add_component<engine::AudioSource>();  // plays on awake
  truck.add_component<engine::Button>().set_interactable(false);
  truck.add_component<engine::Slider>();

  // "Loaded" was set and "Empty" never was: an animator flag that nobody set reads as false. The
  // audio source has played once without a call to play it, and the missing Text reads as null.
  const std::vector<std::pair<std::string, json>> reads = {
      {"/Truck.rigidbody.kinematic", false},
      {"/Truck.rigidbody.freezeRotation", false},
      {"/Truck.collider.enabled", false},
      {"/Truck.renderer.material", "Rust"},
      {"/Truck.renderer.material.name", "Rust"},
      {"/Truck.animator.state", "Dig"},
      {"/Truck.animator.bool.Loaded", true},
      {"/Truck.animator.bool.Empty", false},
      {"/Truck.animator.enabled", true},
      {"/Truck.audio.playing", true},
      {"/Truck.audio.playCount", 1},
      {"/Truck.audio.paused", false},
      {"/Truck.button.interactable", false},
      {"/Truck.slider.min", 0},
      {"/Truck.slider.max", 1},
      {"/Truck.slider.wholeNumbers", false},
      {"/Truck.text", nullptr},
  };
  for (const auto& [path, expected] : reads) {
    EXPECT_EQ(get(path), expected) << path;
  }

  // Each value is written by command and read back through its path. 0.25 lies within the slider's
  // range of 0 to 1 and is exact in binary, so it returns unchanged.
  for (const auto& [path, value] : std::vector<std::pair<std::string, json>>{
           {"/Truck.rigidbody.kinematic", true},
           {"/Truck.rigidbody.freezeRotation", true},
           {"/Truck.collider.enabled", true},
           {"/Truck.renderer.material", "Chrome"},
           {"/Truck.slider.value", 0.25},
       }) {
    EXPECT_EQ(ask({{"cmd", "set"}, {"path", path}, {"value", value}})["ok"], true) << path;
    EXPECT_EQ(get(path), value) << path;
  }
  // The source is already playing, so the write is refused because of the property and not because
  // of the value.
  const json read_only = ask({{"cmd", "set"}, {"path", "/Truck.audio.playing"}, {"value", true}});
  EXPECT_EQ(read_only["ok"], false);
  EXPECT_NE(read_only["error"].get<std::string>().find("read-only"), std::string::npos);
  EXPECT_THROW(app::resolve_path(world(), "/Truck.animator.bool"), app::PathError)
      << "bool needs a parameter name";
}

TEST_F(PathResolverTest, AppEventsReachLiveComponentsAtOnce) {
  const PathProbe& a = *world().scenes().find("/A")->get_component<PathProbe>();
  const PathProbe& b = *world().scenes().find("/B")->get_component<PathProbe>();
  EXPECT_EQ(ask({{"cmd", "app"}, {"event", "pause"}}), json({{"ok", true}}));
  EXPECT_EQ(ask({{"cmd", "app"}, {"event", "resume"}}), json({{"ok", true}}));
  // Pause arrives as true and resume as false, in the order they were sent.
  EXPECT_EQ(a.pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b.pauses.empty()) << "B is inactive";
  // Still frame 0: the events were delivered while the commands were being answered, with no step
  // in between.
  EXPECT_EQ(world().time().frame_count(), 0);
}

}  // namespace
