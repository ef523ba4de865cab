// Every timeline of the game's content reads whole (with the game's track types): a broken track,
// clip or marker fails here, with its file and place, instead of when it first plays.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/timeline/timeline_reader.h"
#include "support/game/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class TimelineContentTest : public testing_support::GameTest {};

TEST_F(TimelineContentTest, EveryTimelineOfTheGameReadsWithoutAProblem) {
  const fs::path folder = fs::path(ROADWORKS_SOURCE_DIR) / "content" / "timelines";
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, folder).replace_extension().generic_string();
    SCOPED_TRACE(name);
    std::vector<std::string> problems;
    const auto asset =
        engine::read_timeline_file(file, name, "timelines/" + name + ".json", problems);
    std::string lines;
    for (const auto& line : problems) {
      lines += "\n  " + line;
    }
    EXPECT_EQ(lines, "");
    ASSERT_NE(asset, nullptr);
    EXPECT_GT(asset->duration, 0.0);
  }
}

}  // namespace
