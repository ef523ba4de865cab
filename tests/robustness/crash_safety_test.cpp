// The campaign killed with SIGKILL at random moments, 200 times (in eight
// shards of 25, each on folders of its own, so that a slow build stays within
// a test's time limit and the shards run side by side): after every
// kill the store opens without a word (not damaged, nothing moved aside),
// progress never goes back, every stage the game reported won before the
// kill is won in the store, and the campaign started again on the same
// folder goes on from there to the same totals as an uninterrupted one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "roadworks_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What the kills test is what the store keeps, which no sanitizer sees; a
// sanitized build plays two shards (50 kills), enough that every path a kill
// cuts short (the store opened after it, the campaign resumed) runs under the
// sanitizer, at a quarter of the time of the 200 that the plain build plays.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kShards = 2;
#else
constexpr int kShards = 8;
#endif
constexpr int kKillsPerShard = 25;  // 200 in all in the plain build

const fs::path kContent = fs::path(ROADWORKS_SOURCE_DIR) / "content";

/// Every entry of the store in `data_dir`, opened as the game opens it; the
/// opening itself must not report anything.
json stored(const fs::path& data_dir) {
  engine::log().clear();
  const auto store = engine::PreferencesStore::open(data_dir);
  json out = json::object();
  for (const auto& [key, value] : store->all()) {
    out[key] = value;
  }
  EXPECT_EQ(engine::log().error_count(), 0u) << "the store opened with an error";
  for (const auto& entry : fs::directory_iterator(data_dir)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << "the store was found damaged: " << entry.path();
  }
  return out;
}

class CrashSafetyTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::log().set_echo(nullptr);
    campaign_ = json::parse(std::ifstream(kContent / "campaign.json"));
  }
  void TearDown() override { engine::log().set_echo(stderr); }

  std::vector<std::string> campaign_args(const fs::path& data_dir) const {
    return {"--headless",      "--campaign", "--data-dir",
            data_dir.string(), "--content",  kContent.string()};
  }

  /// Each stage that `lines` report as played to its end is won in `values`.
  void expect_reported_stages_stored(const std::vector<std::string>& lines,
                                     const json& values) const {
    for (const json& stage : campaign_.at("stages")) {
      const std::string name = stage.at("name");
      bool reported = false;
      for (const std::string& line : lines) {
        reported = reported || (line.find("] " + name + ": ") != std::string::npos &&
                                line.find(" after ") != std::string::npos);
      }
      if (!reported) {
        continue;
      }
      for (const auto& [key, least] : stage.at("won_when").items()) {
        EXPECT_GE(values.value(key, 0), least.get<int>())
            << "stage \"" << name << "\" was reported won before the kill; " << key;
      }
    }
  }

  void expect_totals(const json& values) const {
    for (const auto& [key, value] : campaign_.at("totals").items()) {
      EXPECT_EQ(values.value(key, 0), value.get<int>()) << key;
    }
  }

  json campaign_;
  testing_support::TempDir scratch_;
};

TEST_P(CrashSafetyTest, KilledAtRandomMomentsTheStoreKeepsEveryWinAndTheCampaignEndsTheSame) {
  // How long a whole run takes here (a sanitizer build is slower), so that
  // the kills land anywhere inside one.
  const auto started = std::chrono::steady_clock::now();
  {
    testing_support::TempDir timing;
    bool killed = false;
    const auto whole = robustness::run_roadworks_until(
        campaign_args(timing.path()), std::chrono::minutes(10), scratch_.path(), killed);
    ASSERT_EQ(whole.status, 0) << whole.stderr_text.substr(0, 2000);
    expect_totals(stored(timing.path()));
  }
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);

  std::random_device seed_source;
  const unsigned seed = seed_source();
  SCOPED_TRACE("shard " + std::to_string(GetParam()) + ", seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> moment(0, whole.count());

  auto data = std::make_unique<testing_support::TempDir>();
  json before = json::object();
  int kills = 0;
  int campaigns_finished = 0;
  while (kills < kKillsPerShard && !HasFailure()) {
    const auto after = std::chrono::microseconds(moment(random));
    SCOPED_TRACE("kill " + std::to_string(kills + 1) + " after " + std::to_string(after.count()) +
                 " us");
    bool killed = false;
    const auto run = robustness::run_roadworks_until(campaign_args(data->path()), after,
                                                     scratch_.path(), killed);
    const json now = stored(data->path());
    if (!killed) {
      // It ran to its end from wherever the kills had left it.
      ASSERT_EQ(run.status, 0) << run.stderr_text.substr(0, 2000);
      expect_totals(now);
      ++campaigns_finished;
      data = std::make_unique<testing_support::TempDir>();
      before = json::object();
      continue;
    }
    ++kills;
    for (const char* key : {"LevelsUnlocked", "LevelsUnlocked_1", "House_Levels", "cash",
                            "modelocked", "modelocked2"}) {
      EXPECT_GE(now.value(key, 0), before.value(key, 0)) << key << " went back";
    }
    expect_reported_stages_stored(run.stdout_lines, now);
    before = now;
  }
  EXPECT_EQ(kills, kKillsPerShard);

  // The last folder, killed however often, still ends with the same totals.
  bool killed = false;
  const auto last = robustness::run_roadworks_until(
      campaign_args(data->path()), std::chrono::minutes(10), scratch_.path(), killed);
  ASSERT_EQ(last.status, 0) << last.stderr_text.substr(0, 2000);
  expect_totals(stored(data->path()));
  RecordProperty("campaigns_finished_between_kills", campaigns_finished);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSafetyTest, ::testing::Range(0, kShards));

}  // namespace
