// The analytics stand-in: the dependency check runs off the calling thread and
// has finished by the end of the frame; events are kept and appended as JSON lines.

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/analytics.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using analytics_sdk::Analytics;
using analytics_sdk::DependencyStatus;

class AnalyticsTest : public testing_support::EngineTest {};

// Both statuses take a turn, so a check that answered with one fixed value would fail in one of
// the two rounds.
TEST_F(AnalyticsTest, TheCheckAnswersOffTheCallingThreadWithTheConfiguredStatus) {
  for (const DependencyStatus wanted : {DependencyStatus::available, DependencyStatus::missing}) {
    Analytics& analytics = world().add_service(std::make_unique<Analytics>());
    analytics.set_dependency_status(wanted);
    // The callback writes these from another thread, hence the atomics. It holds them by reference
    // and they die with this loop round, so it must have run before the round ends; the step below
    // sees to that.
    std::atomic<int> answers = 0;
    std::atomic<bool> on_caller = false;
    std::atomic<int> status = -1;
    const auto caller = std::this_thread::get_id();
    analytics.check_and_fix_dependencies([&](DependencyStatus s) {
      status = static_cast<int>(s);
      on_caller = std::this_thread::get_id() == caller;
      // Counted last, so whoever reads 1 here also sees the two stores above. The count also gives
      // on_caller its meaning: that flag starts false and would pass if the callback never ran.
      ++answers;
    });
    step();  // the frame's end waits for the check
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(on_caller);
    EXPECT_EQ(status, static_cast<int>(wanted));
  }
}

TEST_F(AnalyticsTest, EventsAreKeptAndAppendedAsJsonLinesWithTheRunsTime) {
  testing_support::TempDir dir;
  Analytics& analytics = world().add_service(std::make_unique<Analytics>(dir.path()));
  // Moves the world's clock to about one second. No frame runs between the two events, so both
  // carry the same time.
  run_for(1.0f);
  analytics.log_event("Game_Started");
  analytics.log_event("Second");
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].name, "Game_Started");
  EXPECT_NEAR(analytics.events()[0].time, 1.0, 1e-3);

  // Read while the service is still alive and with no frame since the last event, so each line has
  // to reach the file during log_event, not at shutdown.
  std::ifstream in(dir.path() / "analytics.jsonl");
  std::string line;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    const auto parsed = nlohmann::json::parse(line);
    names.push_back(parsed.at("name"));
    EXPECT_NEAR(parsed.at("time").get<double>(), 1.0, 1e-3);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Game_Started", "Second"}));
  EXPECT_EQ(errors(), 0u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsAndCountsTheRestWhileTheFileHasThemAll) {
  testing_support::TempDir dir;
  // Room for three events: after five, E1 and E2 have gone from memory, leaving E3 to E5 and a
  // dropped count of 2, while the file holds five lines.
  Analytics analytics(dir.path(), 3);
  for (const char* name : {"E1", "E2", "E3"}) {
    analytics.log_event(name);
  }
  EXPECT_EQ(analytics.events().size(), 3u);
  EXPECT_EQ(analytics.dropped_events(), 0u) << "up to the bound nothing is dropped";
  analytics.log_event("E4");
  analytics.log_event("E5");
  std::vector<std::string> kept;
  for (const auto& event : analytics.events()) {
    kept.push_back(event.name);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"E3", "E4", "E5"}));
  EXPECT_EQ(analytics.dropped_events(), 2u);

  std::ifstream in(dir.path() / "analytics.jsonl");
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) {
    ++lines;
  }
  EXPECT_EQ(lines, 5u);
}

TEST_F(AnalyticsTest, TheGamesStandInIsBoundedToo) {
  Analytics analytics;
  // The <= logs one event more than the bound, so exactly one is dropped.
  for (std::size_t i = 0; i <= Analytics::kKeptEvents; ++i) {
    analytics.log_event("Game_Started");
  }
  EXPECT_EQ(analytics.events().size(), Analytics::kKeptEvents);
  EXPECT_EQ(analytics.dropped_events(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableFileGivesOneErrorLineAndKeepsTheEvents) {
  testing_support::TempDir dir;
  // A plain file stands where the directory should be, so nothing can be opened beneath it.
  const auto not_a_dir = dir.path() / "file";
  std::ofstream(not_a_dir) << "x";
  Analytics analytics(not_a_dir);
  analytics.log_event("A");
  analytics.log_event("B");
  EXPECT_EQ(analytics.events().size(), 2u);
  // Two events, one error: the failure is reported once, not per event.
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(logged("analytics.jsonl"));
}

}  // namespace
