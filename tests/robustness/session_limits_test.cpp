// Limits that keep one automation session sound whatever it is sent: a clock
// that stays finite, walkthrough files that are bounded and not echoed, and a
// fresh start that makes every walkthrough play as it would alone.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/time.h"
#include "platform/media/timeline/transform_track.h"
#include "roadworks_run.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using robustness::RunResult;

fs::path shipped_content() {
  return fs::path(ROADWORKS_SOURCE_DIR) / "content";
}

class SessionLimitsTest : public ::testing::Test {
 protected:
  // Runs the whole list in one process, so later commands see what earlier ones left behind. Data
  // and captured streams stay under this test's own folder. The tests read answers[i] as the reply
  // to commands[i], which is why each checks the number of answers first.
  RunResult session(const std::vector<json>& commands) {
    return robustness::run_roadworks(
        {"--headless", "--automation", "--content", shipped_content().string(), "--data-dir",
         (root_.path() / "data").string()},
        robustness::command_lines(commands), root_.path());
  }
  static json walkthrough(const fs::path& file) {
    return {{"cmd", "walkthrough"}, {"file", file.string()}};
  }
  fs::path write(const std::string& name, const std::string& text) const {
    const fs::path file = root_.path() / name;
    testing_support::write_file(file, text);
    return file;
  }

  testing_support::TempDir root_;
};

TEST(FiniteTime, TimeScalesThatWouldOverflowAreRefusedAndTheScaleKept) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float scale;
    bool taken;
  };
  // The limit is inclusive: 100 is taken and 100.5 is not. Zero is a valid scale, while negative,
  // infinite and not-a-number values are refused.
  const Case cases[] = {{0.0f, true},    {1.0f, true},   {100.0f, true},
                        {100.5f, false}, {1e30f, false}, {3e38f, false},
                        {inf, false},    {-1.0f, false}, {std::nanf(""), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    engine::Time time;
    // Starts from 0.5, a value that no case uses, so a refused scale that changed the clock anyway
    // would show up in the last check.
    ASSERT_TRUE(time.set_time_scale(0.5f));
    EXPECT_EQ(time.set_time_scale(c.scale), c.taken);
    EXPECT_EQ(time.time_scale(), c.taken ? c.scale : 0.5f);
  }
}

// A clip time that is not a number fails every comparison; it must not pass
// the lookup's range guards and read past the last key.
TEST(FiniteTime, AClipTimeThatIsNotANumberReadsTheFirstKey) {
  engine::TransformPlayable clip;
  engine::TransformKey first;
  first.time = 0.0;
  first.position = engine::Vec3(1.0f, 2.0f, 3.0f);
  engine::TransformKey last;
  last.time = 2.0;
  last.position = engine::Vec3(5.0f, 6.0f, 7.0f);
  clip.keys = {first, last};
  // Not-a-number falls back to the first key, while the infinities clamp to the key at their own
  // end of the clip.
  EXPECT_EQ(clip.position_at(std::nan("")), first.position);
  EXPECT_EQ(clip.position_at(std::numeric_limits<double>::infinity()), last.position);
  EXPECT_EQ(clip.position_at(-std::numeric_limits<double>::infinity()), first.position);
}

TEST_F(SessionLimitsTest, AHugeTimeScaleIsRefusedAndTheSessionPlaysOn) {
  // 3e38 still fits in a float, but multiplied by a frame of 5 seconds it is 1.5e39, which does
  // not. The refusal therefore has to come when the scale is set, before any step. The second
  // round uses the largest scale allowed with hour-long frames, and the walkthrough then shows
  // that the session can still play a level.
  const RunResult run = session({
      {{"cmd", "set"}, {"path", "Time.timeScale"}, {"value", 3e38}},
      {{"cmd", "load"}, {"scene", "Splash"}},
      {{"cmd", "step"}, {"frames", 600}, {"dt", 5}},
      {{"cmd", "set"}, {"path", "Time.timeScale"}, {"value", 100}},
      {{"cmd", "step"}, {"frames", 600}, {"dt", 3600}},
      walkthrough(shipped_content() / "walkthroughs" / "road_00.json"),
  });
  ASSERT_EQ(run.answers.size(), 6u) << run.stderr_text;
  // The fallback is the opposite of what is expected, so an answer without the field fails too.
  EXPECT_EQ(run.answers[0].value("ok", true), false);
  EXPECT_NE(run.answers[0].value("error", "").find("at most 100"), std::string::npos)
      << run.answers[0].dump();
  // Answers 2 and 4 belong to the two step commands. The JSON library writes a non-finite number
  // as null, so the is_number check is the one that catches a broken clock, and it keeps
  // get<double> from throwing.
  for (const std::size_t i : {2, 4}) {
    ASSERT_TRUE(run.answers[i]["time"].is_number()) << run.answers[i].dump();
    EXPECT_TRUE(std::isfinite(run.answers[i]["time"].get<double>())) << run.answers[i].dump();
  }
  EXPECT_EQ(run.answers[5].value("passed", false), true) << run.answers[5].dump();
  EXPECT_EQ(run.status, 0) << run.stderr_text;
}

TEST_F(SessionLimitsTest, WalkthroughFilesAreBoundedAndWhatIsNotOneIsNotQuoted) {
  const fs::path folder = root_.path() / "a_folder";
  fs::create_directories(folder);
  const fs::path fifo = root_.path() / "a_pipe";
  // Nothing ever writes to this pipe, so an ordinary open for reading would block and hang the
  // session. The kind of file has to be checked before it is opened.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string steps = R"("steps": [{"do": "wait", "seconds": 1}], "result": "complete")";
  // Has a scene, steps and a result like a real walkthrough, but its padding alone is 307,200
  // bytes, over the limit of 262,144, so size is the reason to refuse it.
  const fs::path huge =
      write("huge.json", "{\"scene\": \"GamePlay\", " + steps + ", \"about\": \"" +
                             std::string(300 * 1024, 'a') + "\"}");
  const fs::path foreign = write("foreign.json", R"({"private_token_name": "hunter2"})");
  const fs::path text = write("notes.txt", "Qx7 my private notes\n");
  // Counted at 60 frames a second, one wait is 999,960 frames and fits under the limit, but three
  // make 2,999,880. Only a check on the sum of the steps refuses this file.
  const fs::path long_waits =
      write("long_waits.json",
            R"({"scene": "GamePlay", "steps": [{"do": "wait", "seconds": 16666},
          {"do": "wait", "seconds": 16666}, {"do": "wait", "seconds": 16666}],
          "result": "complete"})");
  struct Case {
    fs::path file;
    const char* says;
  };
  // The order matters: case i is compared with answer i below. /dev/zero never ends, so reading it
  // to the end would not return.
  const std::vector<Case> cases = {
      {"/dev/zero", "not a regular file"},
      {folder, "not a regular file"},
      {fifo, "not a regular file"},
      {huge, "larger than 262144 bytes"},
      {foreign, "not a walkthrough"},
      {text, "not JSON"},
      {long_waits, "more than the 1000000 one walkthrough may run"},
  };
  std::vector<json> commands;
  for (const Case& c : cases) {
    commands.push_back(walkthrough(c.file));
  }
  // One ordinary frame after all the refusals shows that the session still answers, and its reply
  // carries the clock readings checked at the end.
  commands.push_back({{"cmd", "step"}, {"frames", 1}});
  const RunResult run = session(commands);
  ASSERT_EQ(run.answers.size(), cases.size() + 1) << run.stderr_text;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].file.string());
    const json& answer = run.answers[i];
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find(cases[i].says), std::string::npos) << error;
    // These strings occur only inside the foreign and notes files, not in their names, so an error
    // may name the file but not repeat its content.
    for (const char* secret : {"private_token_name", "hunter2", "Qx7", "private notes"}) {
      EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
  }
  // Nothing was played: the clock has not moved past the one frame.
  EXPECT_EQ(run.answers.back().value("frames", 0), 1);
  // The large fallback makes a missing time fail the check.
  EXPECT_LT(run.answers.back().value("time", 1e9), 1.0) << run.answers.back().dump();
  EXPECT_EQ(run.status, 0) << run.stderr_text;
}

// Each content walkthrough played twice in one session ends as it expects
// both times: a fresh start puts back what an earlier run changed, the
// engine's services (vibrations, the audio pause, ...) included.
TEST_F(SessionLimitsTest, EveryContentWalkthroughPlaysTwiceInOneSession) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(shipped_content() / "walkthroughs")) {
    if (entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the order of play the same on each run.
  std::sort(files.begin(), files.end());
  // Keeps an empty or misplaced folder from passing with nothing played.
  ASSERT_GE(files.size(), 30u);
  std::vector<json> commands;
  for (const fs::path& file : files) {
    // Both runs of a file are adjacent, so answer i belongs to files[i / 2]: answer 7 is the
    // second run of files[3].
    commands.push_back(walkthrough(file));
    commands.push_back(walkthrough(file));
  }
  const RunResult run = session(commands);
  ASSERT_EQ(run.answers.size(), commands.size()) << run.stderr_text;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(files[i / 2].filename().string() + (i % 2 == 0 ? ", first" : ", second"));
    const json& answer = run.answers[i];
    EXPECT_EQ(answer.value("passed", false), true)
        << answer.value("result", "") << " " << answer.value("reason", "") << " step "
        << answer.value("step", 0);
  }
}

}  // namespace
