/*
 * Plays walkthrough files, which are scripted runs through a scene, and checks what the program
 * reports about them. The first tests run one process per file and look at its exit status, stdout
 * and stderr; the later ones also play files with the `walkthrough` command inside a live session.
 * Files come from a small test content folder, from the game's own content, or are written by the
 * test into a temporary folder. The status is 0 when the expected end was reached, 1 when the run
 * ended otherwise and 2 when the file was refused before anything was played.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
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

// A content tree kept for these tests, apart from the game's and from the one the protocol tests
// use, so the game's levels can change without touching most cases here.
std::filesystem::path yard_content() {
  return std::filesystem::path(ROADWORKS_TEST_DIR) / "walkthrough_content";
}

std::filesystem::path yard_walkthrough(const std::string& name) {
  return yard_content() / "walkthroughs" / name;
}

std::filesystem::path game_walkthrough(const std::string& name) {
  return std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content" / "walkthroughs" / name;
}

// Splits without keeping the newlines. A newline at the end adds no empty last line and an empty
// text gives no lines, so the size of the result is the number of lines printed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

/// Runs `roadworks --headless --walkthrough FILE` and keeps what it printed.
class WalkthroughRun : public ProtocolTest {
 protected:
  // What is left of a finished process: its exit status and its two output streams, already split
  // into lines.
  struct Run {
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
  };
  // Runs one file to its end and returns only after the child has exited. Plays within one test
  // share the fixture's data directory.
  Run play(const std::filesystem::path& file,
           const std::filesystem::path& content = yard_content()) {
    // A test may play many files with the same stderr path, so the last run's file is removed
    // first and `err` holds the output of this run alone. Removing a file that is not there is no
    // error.
    std::filesystem::remove(stderr_file());
    RoadworksProcess roadworks({"--headless", "--walkthrough", file.string(), "--data-dir",
                                data_dir_.path().string(), "--content", content.string()},
                               stderr_file());
    // The steps come from the file, so the child needs no input and gets its end at once.
    roadworks.close_input();
    // Stdout is emptied before the wait: a child that is stuck on a full pipe would never exit,
    // and `wait()` would never return.
    const std::vector<std::string> out = roadworks.read_remaining_lines();
    const int status = roadworks.wait();
    // By now the child has ended, so its stderr file is complete.
    return {status, out, lines_of(read_file(stderr_file()))};
  }
  // Writes the text byte for byte, a NUL included, and replaces an earlier file of that name. The
  // stream is a temporary that closes at the end of its statement, so the file is complete when
  // the path is returned.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto path = files_.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  /// A walkthrough of the Yard with these steps and this result.
  std::filesystem::path yard(const std::string& steps, const std::string& result = "\"complete\"",
                             const std::string& extra = "") {
    // The counter gives each file of a test its own name: yard_1.json, yard_2.json and so on. All
    // three arguments are pasted in as JSON text, so `steps` brings its own brackets, a text
    // `result` its own quotes and `extra` its leading comma.
    return write(
        "yard_" + std::to_string(++written_) + ".json",
        R"({"scene": "Yard", "steps": )" + steps + R"(, "result": )" + result + extra + "}");
  }

  // All written files lie side by side here, which is what lets one include another by its bare
  // name.
  testing_support::TempDir files_;
  int written_ = 0;
};

// Puts the lines back into one text, for failure messages and for searches that do not depend on
// which line holds the words.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\n";
  }
  return text;
}

// Plays a file that uses the step kinds and checks the report line by line. The numbers below are
// tied to every_step.json: a step added to or moved in that file changes them.
TEST_F(WalkthroughRun, EveryStepKindPlaysAndTheLevelIsWon) {
  const Run run = play(yard_walkthrough("every_step.json"));
  EXPECT_EQ(run.status, 0) << joined(run.out) << joined(run.err);
  // A heading, one line per step, the result.
  ASSERT_EQ(run.out.size(), 1u + 19u + 1u) << joined(run.out);
  EXPECT_NE(run.out.front().find("scene Yard, 19 steps, expects complete"), std::string::npos);
  for (int step = 1; step <= 19; ++step) {
    EXPECT_NE(run.out[step].find("step " + std::to_string(step) + " ("), std::string::npos)
        << run.out[step];
  }
  // The next four checks look at what single steps say about themselves: how long a hold lasted,
  // what a call returned and that both drives arrived.
  EXPECT_NE(run.out[7].find("(hold): held for 0.50 s"), std::string::npos) << run.out[7];
  EXPECT_NE(run.out[10].find("(call): returned 100"), std::string::npos) << run.out[10];
  EXPECT_NE(run.out[16].find("(drive): arrived after"), std::string::npos) << run.out[16];
  EXPECT_NE(run.out[17].find("(drive): arrived after"), std::string::npos) << run.out[17];
  // `rfind(text, 0)` looks at position 0 alone, so a result of 0 means that the line starts with
  // the text.
  EXPECT_EQ(run.out.back().rfind("result: complete (expected complete) after ", 0), 0u)
      << run.out.back();
  // The times themselves are not compared, since wall time differs from run to run; only the
  // wording around them is.
  EXPECT_NE(run.out.back().find(" s of game time, "), std::string::npos);
  EXPECT_NE(run.out.back().find(" s of wall time"), std::string::npos);
}

// The exit status tells whether the run ended as its file expects, not whether the level was won:
// a loss that was expected gives 0, and a win where a value was expected gives 1.
TEST_F(WalkthroughRun, EachEndIsReportedAndOnlyTheExpectedOneExitsZero) {
  struct Case {
    std::string name;
    std::filesystem::path file;
    int status;
    std::string result_line;  // the start of the last line
  };
  // The expected text is the start of the last line, so it can stop short of digits that may vary:
  // "after 2.0" accepts 2.00 to 2.09. The last case has no steps and nothing that wins, so it runs
  // into its limit of 0.5 s and reports a timeout with status 1.
  const std::vector<Case> cases = {
      {"failed, as expected", yard_walkthrough("lost.json"), 0,
       "result: failed (expected failed) after 2.0"},
      {"a named value, as expected", yard_walkthrough("counted.json"), 0,
       "result: value (expected value) after 0.00 s"},
      {"failed where complete was expected", yard(R"([{"do": "click", "path": "/Canvas/Lose"}])"),
       1, "result: failed (expected complete)"},
      {"complete where a value was expected",
       yard(R"([{"do": "click", "path": "/Canvas/Win"}])", R"({"path": "DemoCounter.count",
       "equals": 5})"),
       1, "result: complete (expected value)"},
      {"the expected value is checked before the panels",
       yard(
           R"([{"do": "click", "path": "/Canvas/Counter"}, {"do": "click", "path": "/Canvas/Win"}])",
           R"({"path": "DemoCounter.count", "equals": 100})"),
       0, "result: value (expected value)"},
      {"no end within max_seconds", yard("[]", "\"complete\"", R"(, "max_seconds": 0.5)"), 1,
       "result: timeout (expected complete) after 0.50 s"},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to a failure inside this pass, since the line number is the same
    // for all of them.
    SCOPED_TRACE(c.name);
    const Run run = play(c.file);
    EXPECT_EQ(run.status, c.status) << joined(run.out) << joined(run.err);
    // `back()` on an empty list is undefined, so the test stops here when nothing was printed.
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back().rfind(c.result_line, 0), 0u) << run.out.back();
  }
}

// These files are valid and start to play, and then a step cannot be done or runs out of time.
// That gives status 1, unlike a file that is refused up front.
TEST_F(WalkthroughRun, AStepThatFailsStopsTheWalkthroughWithExitOne) {
  struct Case {
    std::string name;
    std::string steps;
    std::string step_line;  // a part of the failing step's line
  };
  // Each entry is only the list of steps; `yard()` adds the scene and the expected result
  // "complete". Where a step stands before the failing one, the expected number is 2, which shows
  // that the earlier step was played.
  const std::vector<Case> cases = {
      {"an expectation that does not hold",
       R"([{"do": "expect", "path": "DemoCounter.count", "equals": 3}])",
       "step 1 (expect): stopped: DemoCounter.count is 0, expected 3"},
      {"a wait that runs out",
       R"([{"do": "wait_until", "path": "DemoCounter.count", "equals": 3, "max_seconds": 0.25}])",
       "step 1 (wait_until): timeout: DemoCounter.count is still 0 after 0.25 s, not 3"},
      {"a button that is not there",
       R"([{"do": "wait", "seconds": 0.1}, {"do": "press", "path": "/Canvas/Nothing"}])",
       "step 2 (press): stopped: path \"/Canvas/Nothing\": no object at /Canvas/Nothing"},
      {"something that is no vehicle", R"([{"do": "drive", "vehicle": "/Gate", "to": [0, 0, 5]}])",
       "step 1 (drive): stopped: path \"/Gate\" does not name a live vehicle"},
      {"a drive that takes too long",
       R"([{"do": "drive", "vehicle": "/Car", "to": [0, 0, 150], "max_seconds": 1}])",
       "step 1 (drive): timeout: not there after 1.00 s"},
      {"a handler that is not there", R"([{"do": "call", "path": "DemoCounter", "method": "Fly"}])",
       "step 1 (call): stopped: DemoCounter on /Canvas/Counter has no handler \"Fly\""},
      {"finishing an ad when none is on screen", R"([{"do": "finish_ad"}])",
       "step 1 (finish_ad): stopped: no ad is on screen"},
      {"closing an ad when none is on screen",
       R"([{"do": "wait", "seconds": 1}, {"do": "close_ad"}])",
       "step 2 (close_ad): stopped: no ad is on screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Run run = play(yard(c.steps));
    EXPECT_EQ(run.status, 1) << joined(run.out) << joined(run.err);
    // At least the line of the failing step and the result line are needed for the index below,
    // which would otherwise wrap round below zero.
    ASSERT_GE(run.out.size(), 2u) << joined(run.out);
    // The failing step must be on the last line before the result, so no step after it was played.
    EXPECT_NE(run.out[run.out.size() - 2].find(c.step_line), std::string::npos) << joined(run.out);
    EXPECT_NE(run.out.back().find("(expected complete)"), std::string::npos) << run.out.back();
  }
}

// The whole file is checked before the first step, so a mistake anywhere in it leaves stdout
// empty. The one line on stderr must name the file and the place of the mistake.
TEST_F(WalkthroughRun, AnInvalidFileExitsTwoWithOneErrorLineAndPlaysNothing) {
  struct Case {
    std::string name;
    std::string text;
    std::string error;  // a part of the one error line
  };
  // A valid step used as filler. Put in front of a faulty one it moves the number in the message:
  // two of them make the fault step 3.
  const std::string ok_step = R"({"do": "wait", "seconds": 1})";
  // Takes the steps without the outer brackets, unlike `yard()`, so that cases can join them with
  // commas.
  auto with_steps = [](const std::string& steps) {
    return R"({"scene": "Yard", "steps": [)" + steps + R"(], "result": "complete"})";
  };
  // Every text is saved as bad.json, which is why the case of a file that includes itself names
  // bad.json. The nesting case opens 5000 lists against a limit of 64 levels. The NUL byte is
  // appended to a std::string because a plain literal would be cut off at it.
  const std::vector<Case> cases = {
      {"a step without its path", with_steps(ok_step + ", " + ok_step + R"(, {"do": "press"})"),
       "step 3 (press): missing \"path\""},
      {"a step without a kind", with_steps(R"({"path": "/Canvas/Win"})"), "step 1: missing \"do\""},
      {"an unknown kind", with_steps(R"({"do": "jump"})"), "step 1 (jump): unknown step kind"},
      {"an ad step with a field it does not take",
       with_steps(ok_step + R"(, {"do": "finish_ad", "reward": true})"),
       "step 2 (finish_ad): unknown field \"reward\""},
      {"an include without its file", with_steps(ok_step + R"(, {"do": "include"})"),
       "step 2 (include): missing \"file\""},
      {"an include that leaves the folder",
       with_steps(R"({"do": "include", "file": "../walkthroughs/counted.json"})"),
       "step 1 (include): \"file\": \"../walkthroughs/counted.json\" must name a file in this "
       "walkthrough's folder or below it"},
      {"an include of a file that is not there",
       with_steps(ok_step + R"(, {"do": "include", "file": "nothing.json"})"),
       "step 2 (include): nothing.json: cannot read the file"},
      {"an include of itself", with_steps(R"({"do": "include", "file": "bad.json"})"),
       "step 1 (include): \"bad.json\" includes itself"},
      {"an include of a broken file",
       with_steps(ok_step + R"(, {"do": "include", "file": "broken.json"})"),
       "step 2 (include): broken.json: step 2 (press): missing \"path\""},
      {"a misspelt field", with_steps(R"({"do": "wait", "secnds": 1})"),
       "step 1 (wait): unknown field \"secnds\""},
      {"a path of an unknown type", with_steps(R"({"do": "click", "path": "Nope.x"})"),
       "step 1 (click): \"path\": "},
      {"a path of bad syntax",
       with_steps(R"({"do": "expect", "path": "DemoCounter..x", "equals": 1})"),
       "step 1 (expect): \"path\": "},
      {"a negative wait", with_steps(R"({"do": "wait", "seconds": -1})"),
       "step 1 (wait): \"seconds\" must be a number of seconds of 0 or more"},
      {"a wait of more frames than a command runs", with_steps(R"({"do": "wait", "seconds": 1e9})"),
       "step 1 (wait): \"seconds\" over \"dt\" needs more than 1000000 frames"},
      {"a hold without seconds", with_steps(R"({"do": "hold", "path": "/Canvas/Counter"})"),
       "step 1 (hold): missing \"seconds\""},
      {"a wait_until without a limit",
       with_steps(R"({"do": "wait_until", "path": "Time.frameCount", "equals": 3})"),
       "step 1 (wait_until): missing \"max_seconds\""},
      {"call args that are no list",
       with_steps(R"({"do": "call", "path": "DemoCounter", "method": "Add", "args": 1})"),
       "step 1 (call): \"args\" must be a list"},
      {"a drive to two places",
       with_steps(R"({"do": "drive", "vehicle": "/Car", "to": [1, 0, 1], "to_object": "/Gate"})"),
       "step 1 (drive): needs one of \"to\""},
      {"a drive to a point of two numbers",
       with_steps(R"({"do": "drive", "vehicle": "/Car", "to": [1, 0]})"),
       "step 1 (drive): \"to\" must be a point [x, y, z]"},
      {"a step that is no object", with_steps(R"("click")"), "step 1: expected an object"},
      {"no scene", R"({"steps": [], "result": "complete"})", "missing \"scene\""},
      {"a scene not in the build order", R"({"scene": "Moon", "steps": [], "result": "complete"})",
       "\"scene\": \"Moon\" is not in the build order"},
      {"no result", R"({"scene": "Yard", "steps": []})", "missing \"result\""},
      {"an unknown result", R"({"scene": "Yard", "steps": [], "result": "won"})",
       "\"result\": must be \"complete\", \"failed\" or"},
      {"a named value without equals",
       R"({"scene": "Yard", "steps": [], "result": {"path": "DemoCounter.count"}})",
       "\"result\": a named value needs \"path\" and \"equals\""},
      {"a preference that is no integer",
       R"({"scene": "Yard", "prefs": {"level": 1.5}, "steps": [], "result": "complete"})",
       "\"prefs\" entry \"level\": must be an integer that fits 32 bits"},
      {"a dt of 0", R"({"scene": "Yard", "dt": 0, "steps": [], "result": "complete"})",
       "\"dt\" must be a number of seconds above 0"},
      {"an unknown top-level field",
       R"({"scene": "Yard", "steps": [], "result": "complete", "levle": 2})",
       "unknown field \"levle\""},
      {"not JSON", R"({"scene": "Yard", "steps": [)", "not JSON"},
      {"a step naming a key twice", with_steps(R"({"do": "wait", "seconds": 1, "seconds": 9})"),
       "the key \"seconds\" is given twice in one object"},
      {"a number beyond double range", with_steps(R"({"do": "wait", "seconds": 1e999})"),
       "number overflow"},
      {"nesting too deep",
       with_steps(R"({"do": "set", "path": "DemoCounter.count", "value": )" +
                  std::string(5000, '[') + std::string(5000, ']') + "}"),
       "nested deeper than 64 levels"},
      {"a NUL byte", std::string(R"({"scene": "Yard", "steps": [], "result": "complete"})") + '\0',
       "a NUL byte"},
  };
  // Must be there before the loop, for the case that includes it. Its own fault is in its second
  // step, so the message names two places: step 2 of bad.json, then step 2 of broken.json.
  write("broken.json", with_steps(ok_step + R"(, {"do": "press"})"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass overwrites the file of the pass before.
    const Run run = play(write("bad.json", c.text));
    EXPECT_EQ(run.status, 2);
    // Not even the heading may appear, so the refusal came before the start of play.
    EXPECT_EQ(run.out, std::vector<std::string>{}) << "nothing is played";
    // Exactly one line: no second message and no log output from a game that had begun to run.
    ASSERT_EQ(run.err.size(), 1u) << joined(run.err);
    EXPECT_NE(run.err[0].find("bad.json: "), std::string::npos) << run.err[0];
    EXPECT_NE(run.err[0].find(c.error), std::string::npos)
        << run.err[0] << "\nexpected it to say: " << c.error;
  }
  // A file that cannot be read is treated like an invalid one, with status 2 and one line.
  const Run missing = play(files_.path() / "absent.json");
  EXPECT_EQ(missing.status, 2);
  ASSERT_EQ(missing.err.size(), 1u) << joined(missing.err);
  EXPECT_NE(missing.err[0].find("absent.json: cannot read the file"), std::string::npos);
}

// Nests includes two deep and checks that the steps are joined into one list with one numbering,
// while each line still tells which file a step comes from.
TEST_F(WalkthroughRun, IncludedStepsPlayInPlaceAndSayWhereTheyAreWritten) {
  // Expects a count of 2 when played by itself. The outer run passes through that count and must
  // not end there.
  write("two_presses.json", R"({"scene": "Yard", "steps": [
      {"do": "press", "path": "/Canvas/Counter"}, {"do": "press", "path": "/Canvas/Counter"}],
      "result": {"path": "DemoCounter.count", "equals": 2}})");
  // Starts with an include, so its own press comes after the two presses taken in.
  write("three_presses.json", R"({"scene": "Yard", "steps": [
      {"do": "include", "file": "two_presses.json"}, {"do": "press", "path": "/Canvas/Counter"}],
      "result": "complete"})");
  // The count adds up as 1 press of its own, 2 from the inner file and 1 from the middle one, so 4
  // when the `expect` step is reached. The `note` on the include step is accepted and does not
  // stop the run.
  const Run run = play(yard(R"([{"do": "press", "path": "/Canvas/Counter"},
      {"do": "include", "file": "three_presses.json", "note": "the counter's own walkthrough"},
      {"do": "expect", "path": "DemoCounter.count", "equals": 4}])",
                            R"({"path": "DemoCounter.count", "equals": 4})"));
  EXPECT_EQ(run.status, 0) << joined(run.out) << joined(run.err);
  // Only the steps are taken in: the included files' results are not waited for.
  ASSERT_EQ(run.out.size(), 1u + 5u + 1u) << joined(run.out);
  // The heading counts the steps after the includes are taken in: 1 + 3 + 1 = 5. The include steps
  // themselves are not counted.
  EXPECT_NE(run.out[0].find("scene Yard, 5 steps"), std::string::npos) << run.out[0];
  // The chain in brackets goes from the outer included file to the inner one. Numbers in a file
  // count its steps after its own includes are taken in: the include in three_presses.json becomes
  // its steps 1 and 2, so the press written second there is step 3.
  const char* lines[] = {
      "step 1 (press): done",
      "step 2 (press, three_presses.json step 1 < two_presses.json step 1): done",
      "step 3 (press, three_presses.json step 2 < two_presses.json step 2): done",
      "step 4 (press, three_presses.json step 3): done",
      "step 5 (expect): holds",
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(run.out[i + 1].find(lines[i]), std::string::npos) << run.out[i + 1];
  }

  // A step of an included file that stops the walkthrough is named both ways.
  write("stops.json", R"({"scene": "Yard", "steps": [
      {"do": "expect", "path": "DemoCounter.count", "equals": 7}], "result": "complete"})");
  const Run stopped = play(yard(R"([{"do": "include", "file": "stops.json"}])"));
  EXPECT_EQ(stopped.status, 1);
  ASSERT_GE(stopped.out.size(), 2u);
  // The line gives the number in the whole run first and the place in the included file second.
  // Both are 1 here, since the include is the only step.
  EXPECT_NE(stopped.out[1].find("step 1 (expect, stops.json step 1): stopped: DemoCounter.count "
                                "is 0, expected 7"),
            std::string::npos)
      << joined(stopped.out);
}

// Plays one walkthrough of the game as it is and then three changed copies of it, each with
// another ending to its last ad. The copies are made from the parsed file, so they follow changes
// to its earlier steps, but the step numbers below are fixed.
TEST_F(WalkthroughRun, AdStepsEndTheAdOnScreenWithOrWithoutItsReward) {
  const std::filesystem::path game_content =
      std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";
  const std::filesystem::path file = game_walkthrough("menu_unlock_off_road.json");
  const Run won = play(file, game_content);
  EXPECT_EQ(won.status, 0) << joined(won.out) << joined(won.err);
  const std::string out = joined(won.out);
  // The walk meets two ads: an interstitial that step 5 closes and a rewarded one that step 9
  // finishes. Only finishing gives the reward.
  EXPECT_NE(out.find("step 5 (close_ad): closed the interstitial on screen without its reward"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("step 9 (finish_ad): finished the rewarded_interstitial on screen"),
            std::string::npos)
      << out;
  EXPECT_EQ(won.out.back().rfind("result: value (expected value)", 0), 0u) << won.out.back();

  // The same walk, but the rewarded ad is closed early: the lock stays.
  json walk = json::parse(read_file(file));
  // Replaces the last step of the file, which is the `finish_ad` of step 9, so the copy depends on
  // that step staying last.
  walk["steps"].back() = {{"do", "close_ad"}};
  // A second of game time after the close, so that the end of the ad has frames in which to take
  // effect.
  walk["steps"].push_back({{"do", "wait"}, {"seconds", 1}});
  // The expectation is now that the lock object is still active, which is the opposite of a walk
  // that earned the reward.
  walk["result"] = {{"path", "/Canvas/Mode_Selection/Mode_Lock_1.active"}, {"equals", true}};
  const Run kept = play(write("closed_early.json", walk.dump()), game_content);
  EXPECT_EQ(kept.status, 0) << joined(kept.out) << joined(kept.err);
  EXPECT_NE(joined(kept.out).find(
                "step 9 (close_ad): closed the rewarded_interstitial on screen without its reward"),
            std::string::npos)
      << joined(kept.out);

  // Closing an ad that may not have come: with "if_shown" no ad on screen is
  // no problem, without it the walkthrough stops there.
  json maybe = json::parse(read_file(file));
  // Step 9 closes the rewarded ad that is on screen; `if_shown` makes no difference while there is
  // one.
  maybe["steps"].back() = {{"do", "close_ad"}, {"if_shown", true}};
  // Step 10 finds no ad because step 9 has just closed it. With `if_shown` it reports that and the
  // run goes on to its expected result.
  maybe["steps"].push_back({{"do", "close_ad"}, {"if_shown", true}});
  maybe["result"] = {{"path", "/Canvas/Mode_Selection/Mode_Lock_1.active"}, {"equals", true}};
  const Run tolerated = play(write("maybe_closed.json", maybe.dump()), game_content);
  EXPECT_EQ(tolerated.status, 0) << joined(tolerated.out) << joined(tolerated.err);
  EXPECT_NE(joined(tolerated.out).find("step 10 (close_ad): no ad on screen"), std::string::npos)
      << joined(tolerated.out);
  // The same walk with a plain `close_ad` as step 10. Now the absent ad stops the run with status
  // 1, so the flag alone makes the difference.
  maybe["steps"].back() = {{"do", "close_ad"}};
  const Run strict = play(write("must_close.json", maybe.dump()), game_content);
  EXPECT_EQ(strict.status, 1) << joined(strict.out);
  EXPECT_NE(joined(strict.out).find("step 10 (close_ad): stopped: no ad is on screen"),
            std::string::npos)
      << joined(strict.out);
}

// Plays the walkthroughs that lie directly in the game's folder, each in a process of its own, and
// then looks more closely at three of them.
TEST_F(WalkthroughRun, EveryWalkthroughOfTheGameEndsAsItExpects) {
  const std::filesystem::path game_content =
      std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";
  std::size_t played = 0;
  // This iterator does not go into subfolders, so files kept there are played only where another
  // walkthrough includes them or a test names them.
  for (const auto& entry : std::filesystem::directory_iterator(game_content / "walkthroughs")) {
    if (entry.path().extension() != ".json") {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    const Run run = play(entry.path(), game_content);
    EXPECT_EQ(run.status, 0) << joined(run.out) << joined(run.err);
    ++played;
  }
  // Without this an empty folder would pass, since the loop would have nothing to check.
  EXPECT_GE(played, 2u);

  // Status 0 only says that the expected end was reached. This run and the two after it are played
  // again to check which end that was.
  const Run boom = play(game_walkthrough("road_00_backhoe_boom.json"), game_content);
  ASSERT_FALSE(boom.out.empty());
  EXPECT_EQ(boom.out.back().rfind("result: value (expected value)", 0), 0u) << boom.out.back();

  // From the menu into level 1, won with road_00.json's own steps, and on to level 2.
  const Run menu = play(game_walkthrough("menu_first_level.json"), game_content);
  ASSERT_FALSE(menu.out.empty());
  EXPECT_EQ(menu.out.back().rfind("result: value (expected value)", 0), 0u) << menu.out.back();
  // The file name in the brackets shows that the level was won with steps included from
  // road_00.json and not with a copy of them.
  EXPECT_NE(joined(menu.out).find("(click, road_00.json step 2): done"), std::string::npos)
      << joined(menu.out);

  const Run timer = play(game_walkthrough("road_00_lose_timer.json"), game_content);
  ASSERT_FALSE(timer.out.empty());
  // The timer starts with the objective's OK and runs 480 s of game time.
  EXPECT_EQ(timer.out.back().rfind("result: failed (expected failed) after 480.", 0), 0u)
      << timer.out.back();
}

// Plays without `--data-dir` and checks that the run leaves the default place for stored data
// empty.
TEST_F(WalkthroughRun, WithoutADataDirThePlayersOwnStoreIsNeverTouched) {
  // The default store lives under $XDG_DATA_HOME; point it at an empty folder.
  testing_support::TempDir home;
  // Set before the process is started, because a child takes its environment from its parent at
  // that moment. The last argument of 1 replaces a value that is already set.
  ASSERT_EQ(setenv("XDG_DATA_HOME", home.path().c_str(), 1), 0);
  RoadworksProcess roadworks(
      {"--headless", "--walkthrough", yard_walkthrough("every_step.json").string(), "--content",
       yard_content().string()},
      stderr_file());
  roadworks.close_input();
  const std::vector<std::string> out = roadworks.read_remaining_lines();
  // An EXPECT and not an ASSERT, so that a failure still goes on to the `unsetenv` below.
  EXPECT_EQ(roadworks.wait(), 0) << joined(out);
  // The variable belongs to the whole test process, so it is removed before other tests start
  // children that would inherit it.
  unsetenv("XDG_DATA_HOME");
  // The folder has to be entirely empty, so even a new directory without files in it would count
  // as a write.
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing was written to the default store";
}

// Plays the same walkthrough three times in one session and counts the banners after each run. Ad
// managers piling up would show as a growing number.
TEST_F(WalkthroughRun, WalkthroughsFromStartUpInOneSessionLeaveOneAdManagerNotOneEach) {
  // The ad manager survives scene loads; a fresh start must not keep the
  // last run's beside the new one (with its banners), run after run.
  RoadworksProcess roadworks({"--headless", "--automation", "--data-dir", data_dir_.path().string(),
                              "--content", ROADWORKS_SOURCE_DIR "/content"},
                             stderr_file());
  // One count per run. The ASSERTs in the loop end the test early, so all three entries exist when
  // they are read below.
  std::vector<std::size_t> banners;
  for (int run = 0; run < 3; ++run) {
    const json won = roadworks.ask(
        {{"cmd", "walkthrough"}, {"file", game_walkthrough("menu_unlock_off_road.json")}});
    ASSERT_EQ(won["passed"], true) << won;
    const json state = roadworks.ask({{"cmd", "ads"}, {"state", true}});
    ASSERT_EQ(state["ok"], true) << state;
    banners.push_back(state["banners"].size());
  }
  // The first count must not be zero, or the two comparisons after it would hold without showing
  // anything.
  EXPECT_GT(banners[0], 0u) << "the menu shows banners";
  EXPECT_EQ(banners[1], banners[0]);
  EXPECT_EQ(banners[2], banners[0]);
  EXPECT_EQ(roadworks.ask({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(roadworks.wait(), 0);
}

// Gives a session some state, then plays one walkthrough after another in it. Each must start from
// its own file and not from what the session did before, and each kind of end has its own form of
// answer.
TEST_F(WalkthroughRun, TheWalkthroughCommandPlaysInsideASessionOnAFreshStore) {
  RoadworksProcess roadworks({"--headless", "--automation", "--data-dir", data_dir_.path().string(),
                              "--content", yard_content().string()},
                             stderr_file());
  // This preference, the 3 seconds played and the changed static field are leftovers on purpose.
  // The stored values checked after the first walkthrough must not hold `stale`, and its game time
  // must not include the 3 seconds.
  ASSERT_EQ(roadworks.ask({{"cmd", "prefs.set"}, {"key", "stale"}, {"value", 9}})["ok"], true);
  ASSERT_EQ(roadworks.ask({{"cmd", "run"}, {"seconds", 3}})["ok"], true);
  ASSERT_EQ(roadworks.ask({{"cmd", "set"}, {"path", "DemoCounter::total"}, {"value", 42}})["ok"],
            true);

  const json won =
      roadworks.ask({{"cmd", "walkthrough"}, {"file", yard_walkthrough("every_step.json")}});
  // `ok` says that the command could be carried out and `passed` that the walkthrough ended as its
  // file expects. The cases below show the two apart.
  EXPECT_EQ(won["ok"], true) << won;
  EXPECT_EQ(won["result"], "complete");
  EXPECT_EQ(won["passed"], true);
  // Game time from the walkthrough's start, not from the session's.
  EXPECT_GT(won["seconds"].get<double>(), 5.0) << won;
  // The bounds are wide on purpose: they catch a time counted from the wrong start or in the wrong
  // unit without tying the test to the exact length of the run.
  EXPECT_LT(won["seconds"].get<double>(), 30.0) << won;
  EXPECT_EQ(won["steps"].size(), 19u) << won;
  // Only what the walkthrough chose, and what winning added to it.
  EXPECT_EQ(roadworks.ask({{"cmd", "prefs"}})["values"], json({{"level", 4}, {"cash", 1250}}));

  const json lost = roadworks.ask(
      {{"cmd", "walkthrough"},
       {"file", write("expects_win.json",
                      R"({"scene": "Yard", "steps": [{"do": "click", "path": "/Canvas/Lose"}],
                          "result": "complete"})")}});
  // The level is lost where a win was expected. The command itself worked, so `ok` stays true
  // while `passed` is false.
  EXPECT_EQ(lost["ok"], true) << lost;
  EXPECT_EQ(lost["result"], "failed");
  EXPECT_EQ(lost["passed"], false);

  const json late = roadworks.ask(
      {{"cmd", "walkthrough"}, {"file", write("late.json", R"({"scene": "Yard", "steps": [],
                          "result": "complete", "max_seconds": 0.5})")}});
  EXPECT_EQ(late["result"], "timeout") << late;
  // Game time is added up frame by frame, so a small rounding error is allowed around the limit of
  // 0.5 s.
  EXPECT_NEAR(late["seconds"].get<double>(), 0.5, 1e-4);

  const json stopped = roadworks.ask(
      {{"cmd", "walkthrough"},
       {"file", write("stops.json", R"({"scene": "Yard", "steps": [{"do": "wait", "seconds": 1},
          {"do": "expect", "path": "DemoCounter.count", "equals": 3}], "result": "complete"})")}});
  // A step that fails gives the result "stopped" with its number and the reason as separate
  // fields. The wait is step 1, so the failing `expect` is step 2.
  EXPECT_EQ(stopped["result"], "stopped") << stopped;
  EXPECT_EQ(stopped["step"], 2);
  EXPECT_EQ(stopped["reason"], "DemoCounter.count is 0, expected 3");

  const json invalid =
      roadworks.ask({{"cmd", "walkthrough"},
                     {"file", write("invalid.json", R"({"scene": "Yard", "steps": [{"do": "press"}],
          "result": "complete"})")}});
  // A file that does not pass its check is an error of the command, so here `ok` itself is false.
  // The message starts with the command name and still gives the step inside the file.
  EXPECT_EQ(invalid["ok"], false);
  EXPECT_NE(invalid["error"].get<std::string>().find("walkthrough: \""), std::string::npos);
  EXPECT_NE(invalid["error"].get<std::string>().find("step 1 (press): missing \"path\""),
            std::string::npos)
      << invalid;
  // A command without its file is refused, and the session still answers the `quit` that follows.
  EXPECT_EQ(roadworks.ask({{"cmd", "walkthrough"}})["error"], "walkthrough: missing \"file\"");
  EXPECT_EQ(roadworks.ask({{"cmd", "quit"}})["ok"], true);
  EXPECT_EQ(roadworks.wait(), 0);
}

}  // namespace
}  // namespace app_test
