#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "roadworks_process.h"
#include "support/temp_dir.h"

namespace app_test {

/// The fixture content beside these tests: scenes Alpha and Beta.
inline std::filesystem::path fixture_content() {
  return std::filesystem::path(ROADWORKS_TEST_DIR) / "content";
}

/// Runs `roadworks --headless --automation` on the fixture content with a
/// fresh data directory.
class ProtocolTest : public ::testing::Test {
 protected:
  std::vector<std::string> automation_args() const {
    return {"--headless", "--automation",
            "--data-dir", data_dir_.path().string(),
            "--content",  fixture_content().string()};
  }
  RoadworksProcess& start() {
    process_ = std::make_unique<RoadworksProcess>(automation_args(), stderr_file());
    return *process_;
  }
  std::filesystem::path stderr_file() const { return logs_.path() / "stderr.txt"; }

  testing_support::TempDir data_dir_;
  testing_support::TempDir logs_;
  std::unique_ptr<RoadworksProcess> process_;
};

}  // namespace app_test
