#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

/// The most bytes a walkthrough file may hold; the game's own are a few KB.
inline constexpr std::size_t kMaxWalkthroughFileBytes = 256 * 1024;
/// The most frames one walkthrough may run, its steps and the wait for its
/// end together: about 4.6 hours of game time in frames of 1/60 s. A
/// walkthrough is one protocol command, so it gets no more than one
/// command's frames.
inline constexpr std::int64_t kMaxWalkthroughFrames = 1'000'000;

/// How long a `drive` step that names no "max_seconds" may take.
inline constexpr double kDefaultDriveSeconds = 60.0;

/// A walkthrough file that cannot be played; the message names the step (or
/// the top-level field) and what is wrong with it.
class WalkthroughError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One step of a walkthrough, checked. `body` keeps the step's fields as
/// written; every field its kind needs is there and of the right type.
struct WalkStep {
  int number = 0;    ///< from 1, as error messages and reports count
  std::string kind;  ///< "press", "hold", "wait_until", ...
  nlohmann::json body;
  /// For a step taken in by an `include`: where it is written
  /// ("road_00.json step 3"); empty for the file's own steps.
  std::string origin;
};

/// How a walkthrough means to end.
struct ExpectedEnd {
  enum class Kind { complete, failed, value };
  Kind kind = Kind::complete;
  std::string path;       ///< `value` only
  nlohmann::json equals;  ///< `value` only
};

/// A whole walkthrough, checked as far as it can be without a world.
struct Walkthrough {
  std::string about;
  std::string scene;
  std::map<std::string, std::int32_t> prefs;
  float dt = 0.0f;
  std::vector<WalkStep> steps;
  ExpectedEnd expected;
  /// Seconds of frames the end may take to come after the last step.
  double end_within = 0.0;
};

/// Reads and checks a walkthrough from JSON text. `folder` is where an
/// `include` step finds its file; text read without one cannot include.
/// Throws WalkthroughError.
Walkthrough parse_walkthrough(std::string_view text, const std::filesystem::path& folder = {});

/// Reads and checks a walkthrough file, with the files it includes. Throws
/// WalkthroughError, also when the file cannot be read.
Walkthrough read_walkthrough_file(const std::filesystem::path& file);

/// "complete", "failed" or "value".
std::string end_name(ExpectedEnd::Kind kind);

}  // namespace app
