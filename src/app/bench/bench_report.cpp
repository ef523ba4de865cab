/*
 * Runs the whole benchmark and prints its figures beside their budgets. The level files are read
 * first; then the campaign is played in a world of its own, and the levels with their frames timed
 * in another. Scene loads and the single-cost probes follow, and the campaign's figures, kept
 * until then, are printed at the end. A missed budget shows in the text but leaves the exit status
 * alone; the status is 1 when a play does not end as expected or an error stops the run early.
 */
#include "app/bench/bench_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_world.h"
#include "app/bench/bench_frames.h"
#include "app/bench/bench_probes.h"
#include "app/registration.h"
#include "app/walkthrough/campaign_file.h"
#include "app/walkthrough/campaign_player.h"
#include "app/walkthrough/walkthrough_file.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

// The budgets the report checks its figures against.
constexpr double kFrameBudgetMicroseconds = 20.0;
constexpr double kDispatchBudgetRatio = 1.5;
// A lower limit, unlike the others: 50,000 s of game time in 10 s of wall time just reaches it.
constexpr double kCampaignBudgetSpeedUp = 5000.0;
constexpr double kCampaignBudgetWallSeconds = 10.0;
constexpr double kLoadBudgetMilliseconds = 10.0;
constexpr double kMemoryBudgetMegabytes = 32.0;

// Used for the sequences and delayed calls too, whose printed line has 10,000 written into its
// text, so the two must change together.
constexpr int kDispatchComponents = 10'000;

const char* verdict(bool met) {
  return met ? "ok" : "OVER BUDGET";
}

// ru_maxrss is the highest value since the process began and does not fall, so the moment of the
// call decides what it covers.
double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Gives six characters with two decimals, so 0.0000125 s becomes 12.50 after one space; the dash
// for no frames is padded to the same width.
std::string microseconds(const std::vector<double>& frames, double fraction = 0.5) {
  if (frames.empty()) {
    return "     -";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", percentile_of(frames, fraction) * 1e6);
  return text;
}

struct Level {
  std::string name;
  Walkthrough walkthrough;
};

}  // namespace

int run_bench_report(const AppOptions& options) {
  engine::log().set_echo(nullptr);
  register_all_types();  // walkthrough paths are checked against the types
  std::vector<Level> levels;
  try {
    // The files are all read before anything is played, so an invalid one ends the run before the
    // report's first line.
    for (const auto& file : level_walkthroughs(options.content_dir)) {
      levels.push_back({file.stem().string(), read_walkthrough_file(file)});
    }
  } catch (const WalkthroughError& e) {
    std::fprintf(stderr, "roadworks: --bench: %s\n", e.what());
    return 1;
  }
  AppOptions world_options = options;
  world_options.data_dir.clear();  // the store in memory: the player's own is never touched
  // Cleared by a campaign or level that does not pass; the remaining levels are still played and
  // reported.
  bool all_passed = true;

  // The campaign first, untimed, so that the peak memory is the campaign's:
  // the content folder's campaign.json from the start-up path to the last
  // level, through the menu, on a fresh store.
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  std::string campaign_line;
  try {
    const Campaign campaign = read_campaign_file(options.content_dir / "campaign.json");
    // This world is destroyed at the end of the try block, before the levels' world is made.
    auto world = make_app_world(world_options);
    Session session{*world};
    CampaignPlayer player(session);
    const CampaignOutcome outcome = player.play(campaign, [](const std::string&) {});
    all_passed = all_passed && outcome.passed;
    game_seconds = outcome.game_seconds;
    wall_seconds = outcome.wall_seconds;
    campaign_line = campaign_outcome_line(outcome);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roadworks: --bench: campaign: %s\n", e.what());
    return 1;
  }
  // Read now, because the plays and probes that follow could raise the peak.
  const double campaign_peak = peak_megabytes();

  std::printf(
      "roadworks --bench: wall-clock medians on this machine; logic and physics, no drawing\n");
  std::printf(
      "\nframes while each level's walkthrough plays (us: medians by phase, then the 99th "
      "percentile and the worst of all frames; budget %.0f us for the medians and the p99)\n",
      kFrameBudgetMicroseconds);
  std::printf("  %-9s %9s %9s %9s %9s %8s %8s %8s\n", "level", "driving", "operating", "cinematic",
              "all", "p99", "worst", "frames");
  double worst = 0.0;
  std::string worst_level;
  double worst_p99 = 0.0;
  std::string worst_p99_level;
  double stepped_seconds = 0.0;  // inside World::step, over every timed frame
  double timed_wall_seconds = 0.0;
  {
    // One world serves the levels in turn and is not rebuilt between them.
    auto world = make_app_world(world_options);
    for (const Level& level : levels) {
      const TimedWalkthrough timed = play_timed(*world, level.walkthrough);
      all_passed = all_passed && timed.outcome.passed;
      const std::vector<double> every = timed.all();
      for (const double frame : every) {
        stepped_seconds += frame;
      }
      timed_wall_seconds += timed.outcome.wall_seconds;
      // FramePhase::other has no part in the slowest median, though its frames count in the
      // columns for all frames.
      for (const FramePhase phase :
           {FramePhase::driving, FramePhase::operating, FramePhase::cinematic}) {
        const double phase_median = median_of(timed.of(phase));
        // A phase with no frames has a median of 0 and so cannot win.
        if (phase_median > worst) {
          worst = phase_median;
          worst_level = level.name + " " + phase_name(phase);
        }
      }
      const double p99 = percentile_of(every, 0.99);
      if (p99 > worst_p99) {
        worst_p99 = p99;
        worst_p99_level = level.name;
      }
      // The phase columns use percentile_of at 0.5 and the slowest median uses median_of; with an
      // even number of frames the two can be neighbouring samples.
      std::printf("  %-9s %9s %9s %9s %9s %8s %8s %8zu%s\n", level.name.c_str(),
                  microseconds(timed.of(FramePhase::driving)).c_str(),
                  microseconds(timed.of(FramePhase::operating)).c_str(),
                  microseconds(timed.of(FramePhase::cinematic)).c_str(),
                  microseconds(every).c_str(), microseconds(every, 0.99).c_str(),
                  microseconds(every, 1.0).c_str(), every.size(),
                  timed.outcome.passed ? "" : "  (did not end as expected)");
    }
  }
  // The unrounded figure is judged: 20.004 us prints as 20.00 and is still over budget.
  std::printf("  slowest median: %.2f us (%s): %s\n", worst * 1e6, worst_level.c_str(),
              verdict(worst * 1e6 <= kFrameBudgetMicroseconds));
  std::printf("  largest p99: %.2f us (%s): %s\n", worst_p99 * 1e6, worst_p99_level.c_str(),
              verdict(worst_p99 * 1e6 <= kFrameBudgetMicroseconds));

  std::printf(
      "\nscene loads (median ms; budget %.0f ms): from their files, then again from the file "
      "already read\n",
      kLoadBudgetMilliseconds);
  for (const SceneLoadFigure& load : measure_scene_loads(options.content_dir)) {
    // The budget applies to the load from files; the repeated load is shown for comparison.
    std::printf("  %-18s %7.2f %7.2f  %s\n", load.scene.c_str(), load.seconds * 1e3,
                load.again_seconds * 1e3, verdict(load.seconds * 1e3 <= kLoadBudgetMilliseconds));
  }

  const DispatchFigures dispatch = measure_dispatch(kDispatchComponents);
  // 60 us for the frame against 40 us for the loop gives 1.5, which still passes; the empty
  // frame's time is not subtracted.
  const double ratio = dispatch.frame / dispatch.bare_same_components;
  std::printf("\ndispatch: %d live components, frame hook adds one to an integer\n",
              dispatch.components);
  std::printf(
      "  one frame %.1f us; bare loop over the same components %.1f us: %.2fx (budget %.1fx) %s\n",
      dispatch.frame * 1e6, dispatch.bare_same_components * 1e6, ratio, kDispatchBudgetRatio,
      verdict(ratio <= kDispatchBudgetRatio));
  std::printf("  bare loop over tiny adjacent objects %.1f us; empty frame %.2f us\n",
              dispatch.bare_tiny_objects * 1e6, dispatch.empty_frame * 1e6);
  // Both probes run while the arguments are evaluated, in an order C++ leaves open; each builds
  // its own world, so either order will do.
  std::printf(
      "  10,000 timed sequences started and resumed: %.0f us; 10,000 delayed calls: %.0f us\n",
      measure_sequences(kDispatchComponents) * 1e6,
      measure_delayed_calls(kDispatchComponents) * 1e6);
  std::printf("  protocol round trip (get): %.1f us\n",
              measure_protocol_round_trip(options.content_dir) * 1e6);

  // With no measurable wall time the speed-up is 0, which avoids a division by zero and misses the
  // budget.
  const double speed_up = wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0;
  std::printf("\ncampaign (campaign.json on a fresh store): %s\n", campaign_line.c_str());
  std::printf(
      "  %.0f s of game time in %.2f s of wall time: %.0fx real time (budget %.0fx, %.0f s) %s\n",
      game_seconds, wall_seconds, speed_up, kCampaignBudgetSpeedUp, kCampaignBudgetWallSeconds,
      verdict(speed_up >= kCampaignBudgetSpeedUp && wall_seconds < kCampaignBudgetWallSeconds));
  std::printf("  of the timed plays' %.2f s of wall time, %.2f s were spent in World::step\n",
              timed_wall_seconds, stepped_seconds);
  std::printf("  peak memory %.1f MB (budget %.0f MB) %s\n", campaign_peak, kMemoryBudgetMegabytes,
              verdict(campaign_peak <= kMemoryBudgetMegabytes));
  if (!all_passed) {
    std::printf("\nsome walkthroughs did not end as they expect\n");
  }
  return all_passed ? 0 : 1;
}

}  // namespace app
