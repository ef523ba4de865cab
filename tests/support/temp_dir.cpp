/*
 * Owns a randomly named folder in the system's temporary directory and removes it with its
 * contents on destruction.
 */
#include "support/temp_dir.h"

#include <random>
#include <string>

namespace testing_support {

TempDir::TempDir() {
  std::random_device device;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("roadworks-test-" + std::to_string(device()));
    // False means the name is taken, so another is drawn; other errors throw.
    if (std::filesystem::create_directory(path_)) {
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
