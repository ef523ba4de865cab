#include "app/protocol/frame_stepping.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/protocol/command_request.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

// A hair of rounding is forgiven: 1 s of 1/60 s frames is 60 frames, not 61.
constexpr double kRoundingSlack = 1e-6;

std::string limit_text() {
  return std::to_string(kMaxFramesPerCommand);
}

}  // namespace

float checked_frame_seconds(std::optional<double> dt, bool allow_zero) {
  const double wanted = dt.value_or(kDefaultFrameSeconds);
  const bool in_range = std::isfinite(wanted) && wanted >= 0.0 && wanted <= kMaxFrameSeconds;
  const float frame = in_range ? static_cast<float>(wanted) : 0.0f;
  if (!in_range || (frame == 0.0f && !allow_zero)) {
    std::string message = std::string("\"dt\" must be a number of seconds ") +
                          (allow_zero ? "from 0" : "above 0") + " to 3600";
    if (in_range && wanted > 0.0) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", wanted);
      message += std::string("; ") + value + " is 0 as a float";
    }
    throw CommandError(message);
  }
  return frame;
}

std::int64_t frames_to_cover(double seconds, float dt, const char* field) {
  const double frames = std::ceil(seconds / static_cast<double>(dt) - kRoundingSlack);
  // Compared as doubles: a count out of the integer range must not be cast.
  if (!(frames <= static_cast<double>(kMaxFramesPerCommand))) {
    throw CommandError(std::string("\"") + field + "\" over \"dt\" needs more than " +
                       limit_text() + " frames, the most one command runs");
  }
  return frames > 0.0 ? static_cast<std::int64_t>(frames) : 0;
}

void check_frame_count(std::int64_t frames) {
  if (frames < 0) {
    throw CommandError("\"frames\" must be 0 or more");
  }
  if (frames > kMaxFramesPerCommand) {
    throw CommandError("\"frames\" must be at most " + limit_text() + ", found " +
                       std::to_string(frames));
  }
}

void step_frames(engine::World& world, std::int64_t frames, float dt) {
  for (std::int64_t i = 0; i < frames; ++i) {
    world.step(dt);
  }
}

WaitOutcome step_until(engine::World& world, float dt, double max_seconds,
                       const std::function<bool()>& met) {
  // Counted in frames, not by adding up seconds: a frame too short to move
  // the sum must still end the wait.
  const std::int64_t most = frames_to_cover(max_seconds, dt, "max_seconds");
  WaitOutcome outcome;
  outcome.met = met();
  while (!outcome.met && outcome.frames < most) {
    world.step(dt);
    ++outcome.frames;
    outcome.met = met();
  }
  outcome.seconds = static_cast<double>(outcome.frames) * static_cast<double>(dt);
  return outcome;
}

}  // namespace app
