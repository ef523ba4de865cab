/*
 * Runs the real program as a child process and checks its exit status, standard output and
 * standard error. Most tests go through a helper that gives the child no input and collects
 * everything it prints; the last one holds a conversation over the automation protocol instead. It
 * plays the same commands twice, with and without the verbose option, and compares the two runs.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace app_test {
namespace {

using testing_support::read_file;

// Collects one finished run of the program. Standard error goes to a file while standard output
// comes back line by line.
class CommandLineTest : public ProtocolTest {
 protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  Run run(std::vector<std::string> args) {
    RoadworksProcess roadworks(args, stderr_file());
    // The child sees the end of its input at once, so it cannot sit waiting for a command.
    roadworks.close_input();
    std::string out;
    // Output is read to its end before the wait below. The other way round, a child that filled
    // the pipe would block on writing while this process blocked on waiting.
    for (const auto& line : roadworks.read_remaining_lines()) {
      out += line + "\n";
    }
    const int status = roadworks.wait();
    // The error file is read after the child has ended, when it is complete.
    return {status, out, read_file(stderr_file())};
  }
  std::vector<std::string> common() const {
    return {"--data-dir", data_dir_.path().string(), "--content", fixture_content().string()};
  }
};

TEST_F(CommandLineTest, HeadlessDemoLoadsTheFirstSceneAndPrintsWhatHappens) {
  auto args = common();
  args.push_back("--headless");
  const Run result = run(args);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("scene loaded: Alpha"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Counter: Button, DemoCounter"), std::string::npos) << result.out;
  // 180 frames at 60 a second are 3 seconds, which agrees with the 3 clicks expected below.
  EXPECT_NE(result.out.find("ran 180 frames"), std::string::npos) << result.out;
  // The demo taps each button once a second.
  EXPECT_NE(result.out.find("[  1.00 s] click /Canvas/Counter"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("/Canvas/Label: \"Clicks: 3\""), std::string::npos) << result.out;
}

/// Takes a variable out of this process's environment (and so the child's)
/// until the end of the scope.
class WithoutEnv {
 public:
  explicit WithoutEnv(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      // Copied into a string before unsetenv, because the pointer from getenv need not stay valid
      // once the environment changes.
      saved_ = value;
    }
    unsetenv(name);
  }
  ~WithoutEnv() {
    // A variable that was not set stays unset; one that was set but empty comes back as empty.
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    }
  }
  WithoutEnv(const WithoutEnv&) = delete;
  WithoutEnv& operator=(const WithoutEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object. The callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST_F(CommandLineTest, WithoutADisplayItSaysSoInOneLineAndHowToRunHeadless) {
  // Both variables are removed, so neither an X11 nor a Wayland display can be found through them.
  // The objects are named because an unnamed one would restore its variable at the end of its own
  // statement.
  const WithoutEnv no_x("DISPLAY");
  const WithoutEnv no_wayland("WAYLAND_DISPLAY");
  const Run result = run(common());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
  // Counts line ends, so the message must be a single line that is also terminated.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

TEST_F(CommandLineTest, HelpAndBadOptions) {
  const Run help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--automation"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);

  EXPECT_NE(run({"--no-such-option"}).status, 0);
  EXPECT_NE(run({"--ram-mb", "lots"}).status, 0);
  // "lots" is not a number, while 0 is one but is refused as a memory size.
  EXPECT_NE(run({"--ram-mb", "0"}).status, 0);
}

// The game writes debug lines all through a level ("Unload", "OUT", ...):
// the console shows them only with --verbose, the log keeps them either way,
// error lines always show, and the protocol's answers do not change.
TEST_F(CommandLineTest, DebugLinesReachTheConsoleOnlyWithVerbose) {
  const std::filesystem::path game_content =
      std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";
  struct Session {
    std::vector<nlohmann::json> answers;
    std::string err;
  };
  const auto play = [&](bool verbose) {
    // A new data directory for each run, so the level 99 stored by the first cannot reach the
    // second.
    testing_support::TempDir data;
    std::vector<std::string> args = {"--headless",         "--automation", "--data-dir",
                                     data.path().string(), "--content",    game_content.string()};
    if (verbose) {
      args.push_back("--verbose");
    }
    const std::filesystem::path err = logs_.path() / (verbose ? "verbose.txt" : "quiet.txt");
    RoadworksProcess roadworks(args, err);
    Session session;
    // The walkthrough produces the debug lines; storing level 99 and then loading GamePlay
    // provokes one error line. "log" is asked last so that its answer covers all of it.
    for (const nlohmann::json& command : {
             nlohmann::json{{"cmd", "walkthrough"},
                            {"file", (game_content / "walkthroughs" / "road_00.json").string()}},
             nlohmann::json{{"cmd", "prefs.set"}, {"key", "level"}, {"value", 99}},
             nlohmann::json{{"cmd", "load"}, {"scene", "GamePlay"}},
             nlohmann::json{{"cmd", "log"}},
         }) {
      nlohmann::json answer = roadworks.ask(command);
      answer.erase("wall_seconds");  // the one field that differs from run to run
      session.answers.push_back(std::move(answer));
    }
    roadworks.close_input();
    EXPECT_EQ(roadworks.wait(), 0);
    session.err = read_file(err);
    return session;
  };
  // Counts the lines that begin with the given text. For "debug: a\nerror: b" and "debug: ", the
  // first line ends at 8 and counts; the next starts at 9, and with no newline left its end is the
  // text's size, 17, so the loop stops at 18.
  const auto lines_starting = [](const std::string& text, std::string_view start) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      n += text.compare(at, start.size(), start) == 0 ? 1 : 0;
      at = end + 1;
    }
    return n;
  };

  const Session quiet = play(false);
  const Session verbose = play(true);
  EXPECT_EQ(quiet.answers, verbose.answers) << "the protocol's answers stay as they are";
  // Guards the indexing below: answer 0 is the walkthrough and answer 3 the log.
  ASSERT_EQ(quiet.answers.size(), 4u);
  EXPECT_EQ(quiet.answers[0].value("result", ""), "complete") << quiet.answers[0].dump();
  std::size_t debug_lines = 0;
  std::size_t error_lines = 0;
  for (const nlohmann::json& line : quiet.answers[3]["lines"]) {
    (line["level"] == "debug" ? debug_lines : error_lines) += 1;
  }
  // Also gives the check for 0 debug lines on the quiet console its meaning: there were lines to
  // hold back.
  EXPECT_GT(debug_lines, 20u) << "the log keeps the debug lines without --verbose";
  EXPECT_EQ(error_lines, 1u);

  const std::string error = "error: GameManager on /Level_Director: stored \"level\" is 99";
  EXPECT_EQ(lines_starting(quiet.err, "debug: "), 0u) << quiet.err;
  EXPECT_EQ(lines_starting(quiet.err, error), 1u) << quiet.err;
  // The count comes from the quiet run's log, which was found equal to the verbose one, so each
  // logged debug line must appear once on the console.
  EXPECT_EQ(lines_starting(verbose.err, "debug: "), debug_lines) << verbose.err;
  EXPECT_EQ(lines_starting(verbose.err, error), 1u) << verbose.err;
}

}  // namespace
}  // namespace app_test
