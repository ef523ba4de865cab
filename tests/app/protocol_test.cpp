/*
 * Drives the built program as a child process through its protocol of one JSON command per line on
 * stdin and one JSON answer per line on stdout. Each test starts a process through the fixture,
 * sends commands in order and compares the answers, and those that check the exit status first end
 * the session with `quit` or by closing the input. Commands of one test share a session, so their
 * order matters. The data directory belongs to the fixture object, so stored preferences last
 * across restarts within a test but do not reach the next one.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"
#include "support/file_text.h"

namespace app_test {
namespace {

using testing_support::read_file;

using nlohmann::json;

// Plays the whole table in one session, so each command meets the state the commands before it
// left behind. The check is on the shape of the answers: the expected `ok` and the presence of the
// named fields, not their values.
TEST_F(ProtocolTest, EveryCommandAnswersWithItsFields) {
  struct Case {
    json command;
    bool ok;
    // Keys the answer must hold. Further keys are allowed, so an empty list checks `ok` alone.
    std::vector<std::string> fields;
  };
  // A braced list of pairs that start with a string becomes a JSON object, so `{{"cmd", "boot"}}`
  // is `{"cmd": "boot"}`. `quit` has to stay last: a command after it would get no answer, and the
  // checks below the loop rely on the child ending by itself.
  const std::vector<Case> cases = {
      {{{"cmd", "boot"}}, true, {"scene"}},
      {{{"cmd", "load"}, {"scene", "Beta"}}, true, {}},
      {{{"cmd", "load"}, {"scene", 0}}, true, {}},
      {{{"cmd", "step"}, {"frames", 2}}, true, {"frames", "time", "realtime"}},
      {{{"cmd", "run"}, {"seconds", 0.5}}, true, {"frames", "time", "realtime"}},
      {{{"cmd", "until"}, {"path", "Time.frameCount"}, {"equals", 40}, {"max_seconds", 5}},
       true,
       {"met", "seconds"}},
      {{{"cmd", "get"}, {"path", "/Canvas/Label.text.text"}}, true, {"value"}},
      {{{"cmd", "set"}, {"path", "/Canvas/Volume.slider.value"}, {"value", 3}}, true, {}},
      {{{"cmd", "call"}, {"path", "/Canvas/Counter:DemoCounter"}, {"method", "Count"}},
       true,
       {"result"}},
      {{{"cmd", "press"}, {"path", "/Canvas/Counter"}}, true, {}},
      {{{"cmd", "release"}, {"path", "/Canvas/Counter"}}, true, {}},
      {{{"cmd", "click"}, {"path", "/Canvas/Counter"}}, true, {}},
      {{{"cmd", "scene"}}, true, {"active", "index", "loaded", "loading"}},
      {{{"cmd", "prefs"}}, true, {"values"}},
      {{{"cmd", "prefs.set"}, {"key", "level"}, {"value", 3}}, true, {}},
      {{{"cmd", "prefs.clear"}}, true, {}},
      {{{"cmd", "log"}}, true, {"lines"}},
      {{{"cmd", "app"}, {"event", "pause"}}, true, {}},
      {{{"cmd", "app"}, {"event", "resume"}}, true, {}},
      {{{"cmd", "ads"}, {"state", true}},
       true,
       {"initialized", "consent_requests", "requests", "banners", "fullscreen"}},
      {{{"cmd", "ads"}, {"config", {{"fill", false}}}}, true, {}},
      {{{"cmd", "ads"}, {"finish", true}}, false, {"error"}},
      {{{"cmd", "analytics"}}, true, {"events"}},
      {{{"cmd", "walkthrough"}, {"file", "no-such-walkthrough.json"}}, false, {"error"}},
      {{{"cmd", "layout"}}, true, {"size", "banners", "pieces", "problems"}},
      {{{"cmd", "layout"}, {"size", "1920x1080"}}, true, {"pieces"}},
      {{{"cmd", "layout"}, {"size", "huge"}}, false, {"error"}},
      {{{"cmd", "quit"}}, true, {}},
  };
  RoadworksProcess& roadworks = start();
  for (const Case& c : cases) {
    const json answer = roadworks.ask(c.command);
    // The default is the opposite of what is expected, so an answer without `ok` fails in both
    // directions: where false is expected, a missing key reads as true.
    EXPECT_EQ(answer.value("ok", !c.ok), c.ok) << c.command << " -> " << answer;
    for (const std::string& field : c.fields) {
      EXPECT_TRUE(answer.contains(field)) << c.command << " -> " << answer << " lacks " << field;
    }
  }
  // This reads until the child closes its stdout. The input is still open here, so it is `quit`
  // that must end the child, and an extra line after its answer would show up in the list.
  EXPECT_EQ(roadworks.read_remaining_lines(), std::vector<std::string>{});
  EXPECT_EQ(roadworks.wait(), 0);
}

// Asks for the layout of one scene at two window sizes and follows a single button through both,
// so that the scaling of its rectangle can be compared.
TEST_F(ProtocolTest, LayoutGivesEachPieceItsRectangleInWindowPixelsAndWhetherItTakesInput) {
  RoadworksProcess& roadworks = start();
  ASSERT_TRUE(roadworks.ask({{"cmd", "load"}, {"scene", "Alpha"}}).value("ok", false));
  // Set in the first pass of the loop and read in the second, which is why the smaller size must
  // come first in the list.
  int centre_at_960 = 0;
  for (const auto& [size, scale] : {std::pair{"960x540", 1}, std::pair{"1920x1080", 2}}) {
    const json answer = roadworks.ask({{"cmd", "layout"}, {"size", size}});
    ASSERT_TRUE(answer.value("ok", false)) << answer;
    // Points into `answer`, which lives as long as this pass of the loop. It stays null when no
    // piece has the path, so the ASSERT below has to come before the first dereference.
    const json* counter = nullptr;
    for (const json& piece : answer["pieces"]) {
      if (piece["path"] == "/Canvas/Counter") {
        counter = &piece;
      }
    }
    ASSERT_NE(counter, nullptr) << answer;
    EXPECT_EQ((*counter)["kind"], "button");
    EXPECT_TRUE((*counter)["input"].get<bool>());
    EXPECT_TRUE((*counter)["covered_by"].is_null());
    // Twice as many pixels on a screen twice as large.
    const json& rect = (*counter)["rect"];
    // The horizontal centre, from the left edge and half the width. The division is on integers,
    // so an odd width loses half a pixel: a left edge of 10 and a width of 5 give 12.
    const int centre = rect[0].get<int>() + rect[2].get<int>() / 2;
    if (scale == 1) {
      centre_at_960 = centre;
    } else {
      // Whole-pixel values can be slightly off after doubling, so two pixels of difference are
      // accepted: a centre of 100 at the small size allows 198 to 202 at the large one.
      EXPECT_NEAR(centre, 2 * centre_at_960, 2) << rect;
    }
    // The minimum grows with the window: 48 pixels at 960x540 and 96 at 1920x1080.
    EXPECT_GE(rect[3].get<int>(), 48 * scale) << "a target a finger can hit";
  }
  // Both sides of 12x12 lie below the lower limit of 64. The message is compared whole, so a
  // change of its wording has to be made here too.
  EXPECT_EQ(roadworks.ask({{"cmd", "layout"}, {"size", "12x12"}})["error"],
            "layout: \"size\" must be WxH, 64 to 8192 pixels each");
}

// Sends one faulty line after another to the same process. Each must get an answer that names the
// problem, and a good command must still work after it.
TEST_F(ProtocolTest, BadInputAnswersWhatWasWrongAndTheSessionGoesOn) {
  struct Case {
    // Kept as raw text because some cases are not JSON at all, or not a JSON object, and could not
    // be written as a `json` command.
    std::string line;
    std::string error;  // a part of the expected message
  };
  const std::vector<Case> cases = {
      {"this is not json", "not JSON"},
      {"{\"cmd\": \"step\"", "not JSON"},
      {"[1, 2]", "expected a JSON object"},
      {"42", "expected a JSON object"},
      {"{}", "missing \"cmd\""},
      {R"({"cmd": 5})", "\"cmd\" must be a string"},
      {R"({"cmd": "fly"})", "unknown command \"fly\""},
      {R"({"cmd": "get"})", "get: missing \"path\""},
      {R"({"cmd": "get", "path": 3})", "\"path\" must be a string"},
      {R"({"cmd": "get", "path": ""})", "empty path"},
      {R"({"cmd": "get", "path": "/Nowhere"})", "no object at /Nowhere"},
      {R"({"cmd": "get", "path": "Nope.x"})", "no registered component type or global \"Nope\""},
      {R"({"cmd": "get", "path": "DemoCounter#9"})", "only 3 live DemoCounter components"},
      {R"({"cmd": "get", "path": "DemoCounter::nope"})", "no static field \"nope\""},
      {R"({"cmd": "get", "path": "DemoCounter.nope"})", "no field or property \"nope\""},
      {R"({"cmd": "get", "path": "DemoCounter.count[0]"})", "needs a list"},
      {R"({"cmd": "get", "path": "/Canvas:Slider"})", "has no Slider component"},
      {R"({"cmd": "get", "path": "Time.never"})", "no global \"Time.never\""},
      {R"({"cmd": "step", "frames": "many"})", "\"frames\" must be an integer"},
      {R"({"cmd": "step", "frames": -1})", "\"frames\" must be 0 or more"},
      {R"({"cmd": "step", "dt": -1})", "\"dt\""},
      {R"({"cmd": "run"})", "run: missing \"seconds\""},
      {R"({"cmd": "run", "seconds": 1, "dt": 0})", "\"dt\""},
      {R"({"cmd": "until", "path": "Time..x", "equals": 1, "max_seconds": 1})", "no global"},
      {R"({"cmd": "until", "path": "DemoCounter..x", "equals": 1, "max_seconds": 1})",
       "empty name"},
      {R"({"cmd": "until", "path": "Nope", "equals": 1, "max_seconds": 1})", "Nope"},
      {R"({"cmd": "until", "path": "Time.frameCount", "max_seconds": 1})", "missing \"equals\""},
      {R"({"cmd": "set", "path": "DemoCounter.count", "value": "ten"})", "expected an integer"},
      {R"({"cmd": "set", "path": "DemoCounter.count"})", "missing \"value\""},
      {R"({"cmd": "set", "path": "/Canvas.childCount", "value": 3})", "read-only"},
      {R"({"cmd": "set", "path": "DemoCounter.label", "value": "/Horn"})", "has no Text"},
      {R"({"cmd": "set", "path": "Time.timeScale", "value": -1})", "time scale"},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Fly"})", "no handler \"Fly\""},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Add"})", "takes an integer"},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Add", "args": ["two"]})",
       "found \"two\""},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Add", "args": [1.5]})",
       "takes an integer"},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Count", "args": [1]})",
       "takes no argument"},
      {R"({"cmd": "call", "path": "DemoCounter", "method": "Count", "args": 1})",
       "\"args\" must be a list"},
      {R"({"cmd": "call", "path": "/Horn", "method": "Play"})", "does not name a live component"},
      {R"({"cmd": "click", "path": "/Horn"})", "has no button"},
      {R"({"cmd": "press", "path": "/Horn:AudioSource"})", "takes no pointer input"},
      {R"({"cmd": "load", "scene": "Gamma"})", "not in the build order"},
      {R"({"cmd": "load", "scene": 7})", "out of range"},
      {R"({"cmd": "load", "scene": true})", "a scene name or a build index"},
      {R"({"cmd": "prefs.set", "key": "a", "value": 1.5})", "\"value\" must be an integer"},
      {R"({"cmd": "prefs.set", "key": "a", "value": 3000000000})", "32-bit"},
      {R"({"cmd": "prefs.set", "value": 1})", "missing \"key\""},
      {R"({"cmd": "app", "event": "sleep"})", "\"pause\" or \"resume\""},
  };
  RoadworksProcess& roadworks = start();
  // Many cases below name live objects and components, such as the three DemoCounter components,
  // so a scene must be up before the first of them. Without it they would fail for another reason
  // than the one expected.
  ASSERT_EQ(roadworks.ask({{"cmd", "boot"}})["ok"], true);
  for (const Case& c : cases) {
    // `ask_raw` passes the line on as it stands, while `ask` would serialise a JSON value and so
    // could not send a broken line.
    const json answer = roadworks.ask_raw(c.line);
    // A refusal holds exactly `ok` and `error`, with no half-filled result fields beside them.
    EXPECT_EQ(answer.size(), 2u) << c.line << " -> " << answer;
    EXPECT_EQ(answer.value("ok", true), false) << c.line << " -> " << answer;
    // A missing `error` reads as an empty string, in which none of the expected parts can be
    // found, so it fails here instead of throwing.
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
        << c.line << " -> " << answer << "; expected the error to say: " << c.error;
    // Also shows that answers still match commands one to one: a second line printed for the
    // faulty input would be read here in place of this answer.
    const json after = roadworks.ask({{"cmd", "get"}, {"path", "Time.frameCount"}});
    EXPECT_EQ(after["ok"], true) << "the session goes on after " << c.line;
  }
  roadworks.close_input();
  EXPECT_EQ(roadworks.wait(), 0);
}

// Sends everything first and reads afterwards, so the count of stdout lines shows whether log
// output or blank lines added anything to the answers.
TEST_F(ProtocolTest, StdoutHoldsOneAnswerLinePerCommandAndEndOfInputExitsZero) {
  const std::vector<std::string> commands = {
      R"({"cmd": "boot"})",
      R"({"cmd": "call", "path": "/Canvas/Unlabelled:DemoCounter", "method": "Increment"})",
      "not json",
      R"({"cmd": "step", "frames": 30})",
      R"({"cmd": "get", "path": "/Canvas/Label.text"})",
      R"({"cmd": "log"})",
      R"({"cmd": "scene"})",
  };
  RoadworksProcess& roadworks = start();
  // Nothing is read until all is sent, so the list has to stay short: with both pipes full,
  // neither side could go on.
  for (const std::string& line : commands) {
    roadworks.send_line(line);
    roadworks.send_line("");  // blank lines are no commands and get no answer
  }
  // The input must be closed before the rest is read. The child ends at the end of its input, and
  // until then the read would keep waiting for more lines.
  roadworks.close_input();
  const std::vector<std::string> lines = roadworks.read_remaining_lines();
  EXPECT_EQ(roadworks.wait(), 0);
  // Fourteen lines went in, seven of them blank, and seven answers must come out. The line that is
  // not JSON counts as a command and gets its answer.
  ASSERT_EQ(lines.size(), commands.size());
  for (const std::string& line : lines) {
    // With exceptions switched off, a line that does not parse gives a discarded value. That is no
    // object, so the next check fails and prints the line.
    const json answer = json::parse(line, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << line;
    EXPECT_TRUE(answer.contains("ok")) << line;
  }
  // The file is read after `wait()`, when the child has finished writing. The word comes from the
  // `Increment` call in the list above.
  EXPECT_NE(read_file(stderr_file()).find("Increment"), std::string::npos)
      << "log lines go to stderr";
}

// Queues a command behind `quit` and checks that it gets no answer, although it was sent before
// the input was closed.
TEST_F(ProtocolTest, QuitEndsTheSessionAndLeavesTheRestUnread) {
  RoadworksProcess& roadworks = start();
  roadworks.send_line(R"({"cmd": "quit"})");
  roadworks.send_line(R"({"cmd": "boot"})");
  roadworks.close_input();
  const std::vector<std::string> lines = roadworks.read_remaining_lines();
  ASSERT_EQ(lines.size(), 1u);
  // The answer is compared whole: `quit` gives back `ok` and nothing else.
  EXPECT_EQ(json::parse(lines[0]), json({{"ok", true}}));
  EXPECT_EQ(roadworks.wait(), 0);
}

// Starts three processes in turn on the fixture's one data directory. `start()` replaces the
// process held by the fixture, so a reference from an earlier call is dead after the next one; the
// inner blocks keep each reference from being used too late.
TEST_F(ProtocolTest, PreferencesSurviveARestartWithTheSameDataDir) {
  {
    RoadworksProcess& first = start();
    EXPECT_EQ(first.ask({{"cmd", "prefs"}})["values"], json::object()) << "a fresh install";
    EXPECT_EQ(first.ask({{"cmd", "prefs.set"}, {"key", "level"}, {"value", 7}})["ok"], true);
    EXPECT_EQ(first.ask({{"cmd", "prefs.set"}, {"key", "coins"}, {"value", -250}})["ok"], true);
    // This session ends by end of input and not by `quit`, so the values must have been stored on
    // that path too.
    first.close_input();
    EXPECT_EQ(first.wait(), 0);
  }
  {
    RoadworksProcess& second = start();
    // JSON objects compare by keys and values, so the order in which the preferences were set or
    // printed does not matter.
    EXPECT_EQ(second.ask({{"cmd", "prefs"}})["values"], json({{"level", 7}, {"coins", -250}}));
    EXPECT_EQ(second.ask({{"cmd", "prefs.clear"}})["ok"], true);
    EXPECT_EQ(second.ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(second.wait(), 0);
  }
  // Shows that the clearing was stored as well. This process is neither told to quit nor waited
  // for here; its destructor closes the input and waits.
  RoadworksProcess& third = start();
  EXPECT_EQ(third.ask({{"cmd", "prefs"}})["values"], json::object());
}

}  // namespace
}  // namespace app_test
