/*
 * Advances the world's clock by a frame count, by a length of time, or until a value is reached.
 * Each command checks its fields and works out its frame limit before the first frame runs, so a
 * refused request leaves time where it was.
 */
#include "app/protocol/command_table.h"

#include <cmath>

#include "app/paths/path_watch.h"
#include "app/protocol/frame_stepping.h"
#include "app/protocol/json_match.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

double seconds_field(const Request& request, std::string_view key) {
  const double seconds = request.number(key);
  if (!std::isfinite(seconds) || seconds < 0.0) {
    throw CommandError("\"" + std::string(key) + "\" must be a number of seconds of 0 or more");
  }
  return seconds;
}

nlohmann::json time_answer(const engine::World& world, std::int64_t frames) {
  return {
      {"frames", frames}, {"time", world.time().time()}, {"realtime", world.time().real_time()}};
}

nlohmann::json step(Session& session, const Request& request) {
  const std::int64_t frames = request.optional_integer("frames").value_or(1);
  check_frame_count(frames);
  // A zero `dt` is allowed because the count is given outright; `run` and `until` divide by it and
  // must refuse it.
  const float dt = checked_frame_seconds(request.optional_number("dt"), true);
  step_frames(session.world, frames, dt);
  return time_answer(session.world, frames);
}

nlohmann::json run(Session& session, const Request& request) {
  const double seconds = seconds_field(request, "seconds");
  const float dt = checked_frame_seconds(request.optional_number("dt"), false);
  // Rounded up to whole frames: 0.05 s with a `dt` of 0.02 runs 3 frames, about 0.06 s. Zero
  // seconds runs none.
  const std::int64_t frames = frames_to_cover(seconds, dt, "seconds");
  step_frames(session.world, frames, dt);
  return time_answer(session.world, frames);
}

nlohmann::json until(Session& session, const Request& request) {
  // A path that can never name anything is an error now, not a wait.
  PathWatch watch(session.world, request.string("path"));
  const nlohmann::json& expected = request.required("equals");
  const double max_seconds = seconds_field(request, "max_seconds");
  const float dt = checked_frame_seconds(request.optional_number("dt"), false);

  std::optional<nlohmann::json> now;
  // Each check overwrites `now`, so after the wait it holds what the last check saw, met or not. A
  // path that names nothing yet gives no value, which counts as not met and is answered as null.
  const WaitOutcome outcome = step_until(session.world, dt, max_seconds, [&] {
    now = watch.value();
    return now && json_matches(*now, expected);
  });
  return {{"met", outcome.met},
          {"seconds", outcome.seconds},
          {"frames", outcome.frames},
          {"value", now.value_or(nullptr)}};
}

}  // namespace

void add_time_commands(CommandTable& table) {
  table.add("step", step);
  table.add("run", run);
  table.add("until", until);
}

}  // namespace app
