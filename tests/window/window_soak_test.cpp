// A short window soak by the real binary in a virtual X server: one menu,
// one road and one house walkthrough played over and over in one window,
// every frame drawn, with sound mixed on SDL's dummy device. Every cycle is
// reported with its resident memory, and memory after the last cycle stays
// near where it was after the warm-up one.

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "screenshot_run.h"
#include "support/temp_dir.h"

namespace {

constexpr int kSoakTimeoutSeconds = 280;
// Headroom for the allocator, the GL driver's caches and the log's retained
// lines; a scene or a level's objects kept per walkthrough is far more.
constexpr double kMostGrowthMb = 32.0;

TEST(WindowSoak, CyclesTheWalkthroughsInOneWindowAndMemoryStaysPut) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Its point is memory, which a sanitizer's quarantine hides; the window's
  // code runs under the sanitizers in the screenshot tests, and two cycles
  // here would cost CI's two cores more than a minute.
  GTEST_SKIP() << "resident memory is not meaningful under a sanitizer";
#endif
  if (!window_test::have_xvfb_run()) {
    GTEST_SKIP()
        << "xvfb-run is not installed (Debian package xvfb), so no X server can be started";
  }
  testing_support::TempDir dir;
  const std::string walks = ROADWORKS_SOURCE_DIR "/content/walkthroughs/";
  const std::vector<std::string> args = {
      "--soak", "20", "--soak-walkthrough", walks + "menu/play_to_modes.json", "--soak-walkthrough",
      walks + "road_00.json", "--soak-walkthrough", walks + "house_0.json", "--data-dir",
      (dir.path() / "data").string(),
      // Memory kept from cycle to cycle is the point, not the picture: the
      // low preset lets CI's two cores play two cycles in the time allowed.
      "--quality", "low"};
  const window_test::ShotRun run = window_test::run_in_xvfb(
      args, dir.path() / "run.log", kSoakTimeoutSeconds, {"SDL_AUDIODRIVER=dummy"});
  if (run.no_x_server) {
    GTEST_SKIP() << "no X server could be started here: " << run.output;
  }
  ASSERT_FALSE(run.timed_out) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;

  // One line per cycle, numbered from 1, three walkthroughs each.
  const std::regex cycle_line(
      R"(roadworks: soak: cycle (\d+) after [0-9.]+ s: (\d+) walkthroughs won, (\d+) frames \([0-9.]+ per second\), resident ([0-9.]+) MB)");
  std::vector<double> memory;
  long last_frames = 0;
  for (std::sregex_iterator it(run.output.begin(), run.output.end(), cycle_line), end; it != end;
       ++it) {
    const auto& m = *it;
    const int cycle = std::stoi(m[1].str());
    EXPECT_EQ(cycle, static_cast<int>(memory.size()) + 1);
    EXPECT_EQ(std::stol(m[2].str()), 3L * cycle);
    const long frames = std::stol(m[3].str());
    EXPECT_GT(frames, last_frames) << "every cycle draws frames";
    last_frames = frames;
    memory.push_back(std::stod(m[4].str()));
  }
  ASSERT_GE(memory.size(), 2u) << "the warm-up cycle and a measured one\n" << run.output;
  EXPECT_NE(run.output.find("(warm-up)"), std::string::npos);

  const std::regex summary(
      R"(roadworks: soak: memory: ([0-9.]+) MB after the warm-up cycle, ([0-9.]+) MB after the last full cycle \((\d+)\), growth ([-+][0-9.]+) MB)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.output, m, summary)) << run.output;
  const double start = std::stod(m[1].str());
  const double end = std::stod(m[2].str());
  EXPECT_NEAR(start, memory.front(), 0.05) << "measured from the end of the warm-up cycle";
  EXPECT_NEAR(end, memory.back(), 0.05) << "to the end of the last full cycle";
  EXPECT_EQ(std::stoul(m[3].str()), memory.size());
  // The two memories are printed to 0.1 MB, the growth to 0.01 MB.
  EXPECT_NEAR(std::stod(m[4].str()), end - start, 0.11);
  EXPECT_EQ(run.output.find("error: "), std::string::npos) << run.output;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer keeps freed memory in quarantine on purpose: resident memory
  // says nothing there. The soak itself must still have run and passed.
  GTEST_SKIP() << "resident memory is not meaningful under a sanitizer";
#else
  EXPECT_LT(end - start, kMostGrowthMb) << run.output;
  EXPECT_LT(memory.back() - memory.front(), kMostGrowthMb);
#endif
}

TEST(WindowSoak, AWalkthroughNotWonStopsItNamingTheWalkthroughAndTheStep) {
  if (!window_test::have_xvfb_run()) {
    GTEST_SKIP()
        << "xvfb-run is not installed (Debian package xvfb), so no X server can be started";
  }
  testing_support::TempDir dir;
  const auto walk = dir.path() / "wrong_turn.json";
  std::ofstream(walk) << R"({"scene": "MainMenu", "steps": [
      {"do": "wait", "seconds": 0.2},
      {"do": "click", "path": "/Canvas/No_Such_Button"}],
      "result": {"path": "/Canvas/Mode_Selection.active", "equals": true}})";
  const std::vector<std::string> args = {
      "--soak",      "5",          "--soak-walkthrough",
      walk.string(), "--data-dir", (dir.path() / "data").string()};
  const window_test::ShotRun run =
      window_test::run_in_xvfb(args, dir.path() / "run.log", kSoakTimeoutSeconds);
  if (run.no_x_server) {
    GTEST_SKIP() << "no X server could be started here: " << run.output;
  }
  ASSERT_FALSE(run.timed_out) << run.output;
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("roadworks: soak: walkthrough wrong_turn.json not won in cycle 1"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("step 2: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("No_Such_Button"), std::string::npos) << run.output;
}

}  // namespace
