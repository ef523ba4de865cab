/*
 * Runs the roadworks program as a child process with various command lines and judges it by its
 * exit status, standard output and standard error. Each test passes its arguments to a shared
 * helper, which waits for the process to end and returns all three. Tests about a missing display
 * first change this process's environment, which the child inherits.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol_fixture.h"
#include "support/file_text.h"

namespace app_test {
namespace {

using testing_support::read_file;

class CommandLineTest : public ProtocolTest {
 protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // Input is closed first so the child cannot wait for commands. Output is drained before waiting,
  // since a child blocked on a full pipe would never exit. Standard error goes to a file, which is
  // read only after the exit, when it is complete.
  Run run(std::vector<std::string> args) {
    RoadworksProcess roadworks(args, stderr_file());
    roadworks.close_input();
    std::string out;
    for (const auto& line : roadworks.read_remaining_lines()) {
      out += line + "\n";
    }
    const int status = roadworks.wait();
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
  EXPECT_NE(result.out.find("ran 180 frames"), std::string::npos) << result.out;
  // The demo taps each button once a second.
  EXPECT_NE(result.out.find("[  1.00 s] click /Canvas/Counter"), std::string::npos) << result.out;
  // One tap a second over the 180 frames adds up to three clicks.
  EXPECT_NE(result.out.find("/Canvas/Label: \"Clicks: 3\""), std::string::npos) << result.out;
}

/// Takes a variable out of this process's environment (and so the child's)
/// until the end of the scope.
class WithoutEnv {
 public:
  explicit WithoutEnv(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      // The text is copied because the pointer from getenv may not survive the unsetenv below.
      saved_ = value;
    }
    unsetenv(name);
  }
  ~WithoutEnv() {
    // A variable that was absent stays absent, while one that was set but empty is put back as
    // empty.
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    }
  }
  // A copy would restore the variable a second time, possibly after a later change.
  WithoutEnv(const WithoutEnv&) = delete;
  WithoutEnv& operator=(const WithoutEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST_F(CommandLineTest, WithoutADisplayItSaysSoInOneLineAndHowToRunHeadless) {
  const WithoutEnv no_x("DISPLAY");
  const WithoutEnv no_wayland("WAYLAND_DISPLAY");
  const Run result = run(common());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

TEST_F(CommandLineTest, HelpAndBadOptions) {
  const Run help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--automation"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);

  EXPECT_NE(run({"--no-such-option"}).status, 0);
  // The value has to be a number, and zero is refused as well.
  EXPECT_NE(run({"--ram-mb", "lots"}).status, 0);
  EXPECT_NE(run({"--ram-mb", "0"}).status, 0);
}

}  // namespace
}  // namespace app_test
