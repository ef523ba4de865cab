// A soak in one process, shared by the soak test and the soak benchmark:
// scene loads with a few frames each, then full levels played by their
// walkthroughs through the automation protocol, all on one game world.

#pragma once

#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/app_world.h"
#include "app/default_paths.h"
#include "app/protocol/protocol_session.h"
#include "app/walkthrough/walkthrough_command.h"
#include "platform/core/log.h"

namespace soak {

inline constexpr int kSceneLoads = 1000;
inline constexpr int kLevels = 100;

/// Resident memory of this process in MB, after returning freed memory.
inline double resident_mb() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) {
      return std::stod(line.substr(6)) / 1024.0;
    }
  }
  return 0.0;
}

/// Every walkthrough that wins a road or house level.
inline std::vector<std::filesystem::path> level_walkthroughs(const std::filesystem::path& content) {
  std::vector<std::filesystem::path> out;
  for (int level = 0; level < 20; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "road_%02d.json", level);
    out.push_back(content / "walkthroughs" / name);
  }
  for (int level = 0; level < 5; ++level) {
    out.push_back(content / "walkthroughs" / ("house_" + std::to_string(level) + ".json"));
  }
  return out;
}

/// A data folder of its own, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadworks-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Soak {
 public:
  Soak() {
    engine::log().set_echo(nullptr);
    app::AppOptions options;
    options.headless = true;
    options.automation = true;
    options.content_dir = app::default_content_dir();
    options.data_dir = data_.path();
    world_ = app::make_app_world(options);
    session_ = std::make_unique<app::ProtocolSession>(*world_, app::make_automation_commands());
    walkthroughs_ = level_walkthroughs(options.content_dir);
  }

  /// `loads` scene loads with a few frames each, then `levels` full levels.
  /// Returns false (and says why) if anything did not go as it should.
  bool run(int loads, int levels) {
    const char* const scenes[] = {"MainMenu", "GamePlay", "HouseConstruction"};
    for (int i = 0; i < loads; ++i) {
      if (!ok({{"cmd", "prefs.set"}, {"key", "level"}, {"value", i % 20}}) ||
          !ok({{"cmd", "load"}, {"scene", scenes[i % 3]}}) ||
          !ok({{"cmd", "step"}, {"frames", 3}})) {
        return false;
      }
    }
    for (int i = 0; i < levels; ++i) {
      const auto& file = walkthroughs_[static_cast<std::size_t>(i) % walkthroughs_.size()];
      const nlohmann::json answer =
          session_->answer_command({{"cmd", "walkthrough"}, {"file", file.string()}});
      if (!answer.value("passed", false)) {
        std::fprintf(stderr, "soak: %s: %s\n", file.c_str(), answer.dump().substr(0, 400).c_str());
        return false;
      }
    }
    engine::log().clear();  // the log keeps a bounded number of lines; start each round empty
    return true;
  }

 private:
  bool ok(const nlohmann::json& command) {
    const nlohmann::json answer = session_->answer_command(command);
    if (!answer.value("ok", false)) {
      std::fprintf(stderr, "soak: %s: %s\n", command.dump().c_str(), answer.dump().c_str());
      return false;
    }
    return true;
  }

  ScratchFolder data_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<app::ProtocolSession> session_;
  std::vector<std::filesystem::path> walkthroughs_;
};

}  // namespace soak
