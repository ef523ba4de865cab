// Replays are exact: a walkthrough gives the same answer, frame for frame,
// whatever the session played before it and in a process of its own.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"

namespace app_test {
namespace {

using nlohmann::json;

const std::filesystem::path kGameContent = std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content";

/// Every walkthrough file of the game, its folders included, in name order.
std::vector<std::filesystem::path> game_walkthroughs() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(kGameContent / "walkthroughs")) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ReplayTest : public ProtocolTest {
 protected:
  /// The answers to `walkthrough` commands for `files`, in one session on a
  /// data folder of its own; wall time, the one figure allowed to differ, left out.
  std::vector<json> session(const std::vector<std::filesystem::path>& files) {
    testing_support::TempDir data;
    RoadworksProcess roadworks({"--headless", "--automation", "--data-dir", data.path().string(),
                                "--content", kGameContent.string()},
                               stderr_file());
    std::vector<json> answers;
    for (const auto& file : files) {
      json answer = roadworks.ask({{"cmd", "walkthrough"}, {"file", file.string()}});
      answer.erase("wall_seconds");
      answers.push_back(std::move(answer));
    }
    roadworks.close_input();
    EXPECT_EQ(roadworks.wait(), 0);
    return answers;
  }
};

TEST_F(ReplayTest, EveryGameWalkthroughPlaysTwiceInOneSessionAndOnceAloneAlike) {
  const std::vector<std::filesystem::path> files = game_walkthroughs();
  ASSERT_GT(files.size(), 30u);
  std::vector<std::filesystem::path> twice = files;
  twice.insert(twice.end(), files.begin(), files.end());
  const std::vector<json> together = session(twice);
  ASSERT_EQ(together.size(), twice.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = std::filesystem::relative(files[i], kGameContent).string();
    const json& first = together[i];
    ASSERT_EQ(first["ok"], true) << name << ": " << first;
    // Frames, game time, every step's line and the end: the answer whole.
    EXPECT_EQ(together[files.size() + i], first) << name << " played again in the session";
    EXPECT_EQ(session({files[i]}).front(), first) << name << " played alone";
  }
}

}  // namespace
}  // namespace app_test
