// The layers of src/ as the includes draw them: app -> game folders ->
// platform, and inside each the order docs/architecture.md gives. An include
// that runs back up a layer fails here with the file and line, before it
// turns into a link cycle or a headless build that pulls in the window.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Folders = std::set<std::string>;

Folders join(std::initializer_list<Folders> parts) {
  Folders all;
  for (const Folders& part : parts) {
    all.insert(part.begin(), part.end());
  }
  return all;
}

const Folders kEngineBase = {"platform/core", "platform/sequence"};
// What the headless game may reach: everything of the engine but the window's
// drawing and sound.
const Folders kHeadlessEngine = {
    "platform/core",      "platform/sequence", "platform/prefs",   "platform/ui",
    "platform/audio",     "platform/media",    "platform/device",  "platform/scene_io",
    "platform/physics",   "platform/vehicle",  "platform/ads_sdk", "platform/analytics_sdk",
    "platform/animation", "platform/setup"};
const Folders kGame = {"state", "ads",          "presentation", "controls", "start_up",
                       "menu",  "house_levels", "road_levels",  "tasks",    "game"};

/// Each folder and the folders its files may include (besides its own).
const std::map<std::string, Folders>& allowed() {
  static const std::map<std::string, Folders> table = {
      {"platform/sequence", {}},
      {"platform/core", kEngineBase},
      {"platform/prefs", kEngineBase},
      {"platform/ui", kEngineBase},
      {"platform/audio", join({kEngineBase, {"platform/ui"}})},
      {"platform/media", kEngineBase},
      {"platform/device", kEngineBase},
      {"platform/scene_io", kEngineBase},
      {"platform/physics", kEngineBase},
      {"platform/ads_sdk", kEngineBase},
      {"platform/analytics_sdk", kEngineBase},
      {"platform/animation", kEngineBase},
      {"platform/vehicle",
       join(
           {kEngineBase, {"platform/physics", "platform/ui", "platform/audio", "platform/media"}})},
      {"platform/setup", kHeadlessEngine},
      {"platform/render", kHeadlessEngine},
      {"platform/audio/output", kHeadlessEngine},
      {"state", kHeadlessEngine},
      {"ads", kHeadlessEngine},
      {"presentation", kHeadlessEngine},
      {"controls", join({kHeadlessEngine, {"state"}})},
      {"start_up", join({kHeadlessEngine, {"ads", "state"}})},
      {"menu", join({kHeadlessEngine, {"ads", "state"}})},
      {"house_levels", join({kHeadlessEngine, {"menu", "ads", "state"}})},
      {"road_levels",
       join({kHeadlessEngine, {"controls", "house_levels", "menu", "ads", "state"}})},
      {"tasks", join({kHeadlessEngine,
                      {"road_levels", "house_levels", "controls", "menu", "ads", "state"}})},
      {"game", join({kHeadlessEngine, kGame})},
      {"app", join({kHeadlessEngine, kGame})},
      {"app/paths", join({kHeadlessEngine, kGame, {"app"}})},
      {"app/protocol", join({kHeadlessEngine, kGame, {"app", "app/paths"}})},
      {"app/walkthrough", join({kHeadlessEngine, kGame, {"app", "app/paths", "app/protocol"}})},
      {"app/bench",
       join({kHeadlessEngine, kGame, {"app", "app/paths", "app/protocol", "app/walkthrough"}})},
      {"app/window", join({kHeadlessEngine,
                           kGame,
                           {"app", "app/paths", "app/protocol", "app/walkthrough",
                            "platform/render", "platform/audio/output"}})},
      // The browser's front end: the window's, driven by the page.
      {"app/web", join({kHeadlessEngine,
                        kGame,
                        {"app", "app/paths", "app/protocol", "app/walkthrough", "app/window",
                         "platform/render", "platform/audio/output"}})},
  };
  return table;
}

// The files that put the executable together may include anything.
const Folders kTopFiles = {"app/main.cpp", "app/automation_mode.cpp", "app/automation_mode.h"};

/// The table's folder that holds `path` (relative to src/): the longest key
/// that is a folder prefix of it.
std::string folder_of(const std::string& path) {
  std::string best;
  for (const auto& [folder, _] : allowed()) {
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) {
      best = folder;
    }
  }
  return best;
}

TEST(IncludeLayers, NoIncludeRunsBackUpTheLayers) {
  const fs::path src = fs::path(ROADWORKS_SOURCE_DIR) / "src";
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<std::string> wrong;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
      continue;
    }
    ++files;
    const std::string path = fs::relative(entry.path(), src).generic_string();
    if (kTopFiles.count(path) != 0) {
      continue;
    }
    const std::string from = folder_of(path);
    if (from.empty()) {
      wrong.push_back(path + ": its folder is in no layer of this test's table");
      continue;
    }
    const Folders& may = allowed().at(from);
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) {
        continue;
      }
      const std::string target = folder_of(match[1].str());
      if (target.empty() || target == from || may.count(target) != 0) {
        continue;  // a local or system-style include, its own folder, or below it
      }
      wrong.push_back(path + ":" + std::to_string(number) + " (" + from + ") includes " +
                      match[1].str() + " (" + target + ")");
    }
  }
  EXPECT_GT(files, 100);
  std::string lines;
  for (const auto& w : wrong) {
    lines += "\n  " + w;
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " includes against the layers:" << lines;
}

}  // namespace
