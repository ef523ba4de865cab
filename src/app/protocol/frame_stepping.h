#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class World;
}

namespace app {

/// Most frames one command may run: at 60 frames a second, over four and a
/// half hours of game time, and a bound on how long any command can take.
inline constexpr std::int64_t kMaxFramesPerCommand = 1'000'000;
/// Longest frame, in seconds.
inline constexpr double kMaxFrameSeconds = 3600.0;
inline constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

/// `dt` as the engine will use it, a float; nullopt is the default. Throws
/// CommandError for a value the engine cannot step by: not finite, negative,
/// above kMaxFrameSeconds, or 0 as a float (a value so small that it rounds
/// to 0 counts as 0) where `allow_zero` is false.
float checked_frame_seconds(std::optional<double> dt, bool allow_zero);

/// Frames of `dt` that cover `seconds` (of 0 or more). Throws CommandError,
/// naming `field`, when that is more than kMaxFramesPerCommand.
std::int64_t frames_to_cover(double seconds, float dt, const char* field);

/// Throws CommandError when `frames` is negative or above kMaxFramesPerCommand.
void check_frame_count(std::int64_t frames);

/// Runs `frames` frames of `dt`.
void step_frames(engine::World& world, std::int64_t frames, float dt);

struct WaitOutcome {
  bool met = false;
  std::int64_t frames = 0;
  /// Real seconds stepped.
  double seconds = 0.0;
};

/// Runs frames of `dt` until `met` holds, checked before the first frame and
/// after each one, or until `max_seconds` of frames have run.
WaitOutcome step_until(engine::World& world, float dt, double max_seconds,
                       const std::function<bool()>& met);

}  // namespace app
