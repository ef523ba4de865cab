// The whole game as a player meets it: `roadworks --headless --campaign`
// boots through the start-up path and plays every road and house level
// through the menu's own buttons, on the real content. These tests run the
// binary itself, as a player would start it.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_process.h"
#include "support/temp_dir.h"

namespace campaign_test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kContent = std::string(ROADWORKS_SOURCE_DIR) + "/content";

// What the whole game leaves in the store: every level won once, both mode
// locks removed, and the road-stage flags that the levels write.
const json kTotals = {
    {"LevelsUnlocked", 20}, {"LevelsUnlocked_1", 20}, {"House_Levels", 4}, {"cash", 25000},
    {"modelocked", 1},      {"modelocked2", 1},       {"Road", 1},         {"Truck_Road", 1},
    {"Clean_Road", 1},      {"Clean_Road_", 1},       {"Water_Road", 1},   {"Water_Road_", 1},
    {"Roller_Road_", 1},    {"Black_Road", 1}};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += "\n  " + line;
  }
  return out;
}

/// The lines with their wall times taken out: what must repeat exactly.
std::vector<std::string> without_wall_times(const std::vector<std::string>& lines) {
  static const std::regex wall(R"(, [0-9.]+ s of wall time)");
  static const std::regex folder(R"(data in .*? \()");
  std::vector<std::string> out;
  for (const auto& line : lines) {
    out.push_back(std::regex_replace(std::regex_replace(line, wall, ""), folder, "data in DIR ("));
  }
  return out;
}

std::size_t count_containing(const std::vector<std::string>& lines, const std::string& text) {
  std::size_t count = 0;
  for (const auto& line : lines) {
    count += line.find(text) != std::string::npos ? 1 : 0;
  }
  return count;
}

class CampaignTest : public ::testing::Test {
 protected:
  Finished campaign(const fs::path& data_dir) {
    return run_game(
        {"--headless", "--campaign", "--data-dir", data_dir.string(), "--content", kContent},
        files_.path());
  }

  /// Every value in the store of `data_dir`, read through the automation
  /// protocol as any client would.
  json stored(const fs::path& data_dir) {
    const Finished asked = run_game(
        {"--headless", "--automation", "--data-dir", data_dir.string(), "--content", kContent},
        files_.path(), "{\"cmd\": \"prefs\"}\n");
    EXPECT_EQ(asked.status, 0) << asked.err;
    if (asked.out.empty()) {
      return json::object();
    }
    return json::parse(asked.out.front()).value("values", json::object());
  }

  void store(const fs::path& data_dir, const json& values) {
    std::string input;
    for (const auto& [key, value] : values.items()) {
      input += json({{"cmd", "prefs.set"}, {"key", key}, {"value", value}}).dump() + "\n";
    }
    const Finished set = run_game(
        {"--headless", "--automation", "--data-dir", data_dir.string(), "--content", kContent},
        files_.path(), input);
    ASSERT_EQ(set.status, 0) << set.err;
  }

  static void expect_totals(const json& values) {
    for (const auto& [key, value] : kTotals.items()) {
      EXPECT_EQ(values.value(key, 0), value.get<int>()) << key;
    }
  }

  testing_support::TempDir files_;
};

TEST_F(CampaignTest, FromAFreshDataDirEveryLevelIsWonTwiceWithTheSameResult) {
  testing_support::TempDir first;
  testing_support::TempDir second;
  const Finished one = campaign(first.path());
  ASSERT_EQ(one.status, 0) << joined(one.out) << one.err;
  const Finished two = campaign(second.path());
  ASSERT_EQ(two.status, 0) << joined(two.out) << two.err;
  EXPECT_EQ(without_wall_times(one.out), without_wall_times(two.out));

  // One line per stage: 20 road levels, 5 house levels and the two unlocks,
  // each played now, none found won. Every road level starts with an
  // interstitial, closed; each unlock is a rewarded ad watched to the end.
  auto line_of = [&](const std::string& stage) {
    std::string found;
    for (const auto& line : one.out) {
      if (line.find("] " + stage + ": ") != std::string::npos) {
        EXPECT_TRUE(found.empty()) << "two lines for " << stage;
        found = line;
      }
    }
    return found;
  };
  for (int level = 1; level <= 20; ++level) {
    const std::string line = line_of("road " + std::to_string(level));
    EXPECT_NE(line.find(": complete after "), std::string::npos) << level << joined(one.out);
    EXPECT_TRUE(line.find("; 1 ad closed") != std::string::npos ||
                line.find("; 2 ads closed") != std::string::npos)
        << line;
  }
  for (int house = 1; house <= 5; ++house) {
    EXPECT_NE(line_of("house " + std::to_string(house)).find(": value after "), std::string::npos)
        << house << joined(one.out);
  }
  for (const char* unlock : {"off-road unlock", "house building unlock"}) {
    const std::string line = line_of(unlock);
    EXPECT_NE(line.find(": value after "), std::string::npos) << unlock << joined(one.out);
    EXPECT_NE(line.find("; 1 ad watched to the end"), std::string::npos) << line;
  }
  EXPECT_EQ(count_containing(one.out, "won already"), 0u) << joined(one.out);
  ASSERT_FALSE(one.out.empty());
  EXPECT_EQ(one.out.back().rfind("result: 27 stages won (0 of them before this run) after ", 0), 0u)
      << one.out.back();

  // The store itself, read by another process afterwards.
  expect_totals(stored(first.path()));
  expect_totals(stored(second.path()));
}

TEST_F(CampaignTest, KilledAtRandomMomentsItResumesFromTheStoredProgress) {
  // How long a whole run takes on this machine (a sanitizer build is slower),
  // so that the kills land inside the campaign.
  testing_support::TempDir timing;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(campaign(timing.path()).status, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);

  std::random_device seed_source;
  const unsigned seed = seed_source();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Within the first half, so that the first kill lands inside a campaign
  // even when a run goes faster than the one timed; later runs go on from
  // what the earlier ones stored, and may end before their kill.
  std::uniform_int_distribution<long long> moment(0, whole.count() / 2);

  testing_support::TempDir data;
  int killed = 0;
  json before = json::object();
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto after = std::chrono::microseconds(moment(random));
    SCOPED_TRACE("kill " + std::to_string(attempt + 1) + " after " + std::to_string(after.count()) +
                 " us");
    GameProcess game(
        {"--headless", "--campaign", "--data-dir", data.path().string(), "--content", kContent},
        files_.path());
    killed += game.kill_after(after) ? 1 : 0;
    const json now = stored(data.path());
    // What was won stays won: progress never goes back.
    for (const char* key : {"LevelsUnlocked", "LevelsUnlocked_1", "House_Levels", "cash"}) {
      EXPECT_GE(now.value(key, 0), before.value(key, 0)) << key;
    }
    before = now;
  }

  const Finished resumed = campaign(data.path());
  ASSERT_EQ(resumed.status, 0) << joined(resumed.out) << resumed.err;
  // The stages won before the rerun are reported as such and not played again.
  const std::size_t won_before = count_containing(resumed.out, ": won already");
  ASSERT_FALSE(resumed.out.empty());
  EXPECT_NE(resumed.out.back().find("27 stages won (" + std::to_string(won_before) +
                                    " of them before this run)"),
            std::string::npos)
      << resumed.out.back();
  if (before.value("LevelsUnlocked", 0) >= 1) {
    EXPECT_GE(won_before, 1u) << joined(resumed.out);
  }
  expect_totals(stored(data.path()));
  EXPECT_GE(killed, 1) << "no kill landed inside a campaign";
}

TEST_F(CampaignTest, AStoredNextTakesTheResumedCampaignIntoTheFollowingLevel) {
  // As if the app was killed right after Next on level 6 (level number 5):
  // the store still says the menu is to start the following level.
  testing_support::TempDir data;
  store(data.path(), {{"LevelsUnlocked", 6},
                      {"cash", 6000},
                      {"level", 5},
                      {"IsNext", 1},
                      {"levelpassed", 1},
                      {"boolDataName", 1},
                      {"Road", 1},
                      {"Truck_Road", 1},
                      {"Clean_Road", 1}});
  const Finished resumed = campaign(data.path());
  ASSERT_EQ(resumed.status, 0) << joined(resumed.out) << resumed.err;
  EXPECT_EQ(count_containing(resumed.out, "on its way into a level after a stored Next"), 1u)
      << joined(resumed.out);
  EXPECT_EQ(count_containing(resumed.out, ": won already"), 6u) << joined(resumed.out);
  EXPECT_EQ(count_containing(resumed.out, "] road 7: complete after "), 1u) << joined(resumed.out);
  expect_totals(stored(data.path()));
}

TEST_F(CampaignTest, KilledAsTheReturnPathStartsTheNextLevelTheGameDoesNotSkipIt) {
  // Next after level 3 (level number 2); the menu starts and its return path
  // chooses level 4 (level number 3), which flushes the store. The process
  // dies before that frame ends. Had the stored Next outlived the choice, the
  // next start would take the return path again, on into level 5, which is
  // neither won nor open.
  testing_support::TempDir data;
  // Levels 1 to 3 won, with the road-stage flags they write.
  const json before = {{"LevelsUnlocked", 3}, {"cash", 3000},      {"level", 2}, {"IsNext", 1},
                       {"levelpassed", 1},    {"boolDataName", 1}, {"Road", 1},  {"Truck_Road", 1}};
  std::string input;
  for (const auto& [key, value] : before.items()) {
    input += json({{"cmd", "prefs.set"}, {"key", key}, {"value", value}}).dump() + "\n";
  }
  input += R"({"cmd": "load", "scene": "MainMenu"})"
           "\n";
  GameProcess game(
      {"--headless", "--automation", "--data-dir", data.path().string(), "--content", kContent},
      files_.path(), input, true);
  ASSERT_TRUE(game.wait_for_lines(before.size() + 1, std::chrono::seconds(60))) << game.err_text();
  EXPECT_EQ(json::parse(game.out_lines().back())["scene"], "MainMenu");
  game.kill_now();

  const json after = stored(data.path());
  EXPECT_EQ(after.value("level", -1), 3);
  EXPECT_EQ(after.value("IsNext", -1), 0) << after;
  // And the campaign goes on from there into level 4, not 5.
  const Finished resumed = campaign(data.path());
  ASSERT_EQ(resumed.status, 0) << joined(resumed.out) << resumed.err;
  EXPECT_EQ(count_containing(resumed.out, "on its way into a level"), 0u) << joined(resumed.out);
  EXPECT_EQ(count_containing(resumed.out, "] road 4: complete after "), 1u) << joined(resumed.out);
  expect_totals(stored(data.path()));
}

TEST_F(CampaignTest, AnInvalidCampaignFileExitsTwoWithOneLineNamingWhere) {
  const json stage = {{"name", "road 1"},
                      {"won_when", {{"LevelsUnlocked", 1}}},
                      {"from_menu", json::array()},
                      {"result", "complete"}};
  auto file_with = [&](const json& first_stage) {
    return json({{"start", json::array()},
                 {"next_when", {{"path", "MM_Manager.loading_Panel.active"}, {"equals", true}}},
                 {"stages", {first_stage}},
                 {"totals", {{"cash", 1000}}}});
  };
  struct Case {
    json file;
    std::string error;
  };
  json bad_step = stage;
  bad_step["from_menu"] = {{{"do", "press"}}};
  json unknown = stage;
  unknown["level"] = 3;
  json next_to_nothing = stage;
  next_to_nothing["leaves_to"] = "next";
  json no_won_when = stage;
  no_won_when.erase("won_when");
  json bad_include = stage;
  bad_include["play"] = {{{"do", "include"}, {"file", "walkthroughs/missing.json"}}};
  const std::vector<Case> cases = {
      {file_with(bad_step), "stage 1 (road 1): \"from_menu\": step 1 (press): missing \"path\""},
      {file_with(unknown), "stage 1 (road 1): unknown field \"level\""},
      {file_with(next_to_nothing),
       "stage 1 (road 1): it leaves through Next, but no stage after it has \"from_next\" steps"},
      {file_with(no_won_when), "stage 1 (road 1): missing \"won_when\""},
      {file_with(bad_include),
       "stage 1 (road 1): \"play\": step 1 (include): walkthroughs/missing.json: cannot read the "
       "file"},
      {json::array(), "expected an object with \"start\", \"stages\" and \"totals\""},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.error);
    testing_support::TempDir content;
    std::ofstream(content.path() / "campaign.json") << one.file.dump(2);
    testing_support::TempDir data;
    const Finished run = run_game({"--headless", "--campaign", "--data-dir", data.path().string(),
                                   "--content", content.path().string()},
                                  files_.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << joined(run.out);
    EXPECT_EQ(run.err, "roadworks: campaign " + (content.path() / "campaign.json").string() + ": " +
                           one.error + "\n");
    EXPECT_TRUE(fs::is_empty(data.path())) << "nothing was played";
  }
}

}  // namespace
}  // namespace campaign_test
