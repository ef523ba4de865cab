/*
 * Moves the world's clock for three commands: a given count of frames, enough frames to cover a
 * span of seconds, or frames until the value at a path matches. Each handler checks its numbers
 * before the first step, so a refused number leaves the world where it was. The frame length goes
 * through one shared check.
 */
#include "app/command_table.h"

#include <cmath>

#include "app/json_match.h"
#include "app/path_head.h"
#include "app/path_resolver.h"
#include "platform/core/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

constexpr double kDefaultDt = 1.0 / 60.0;

/// `dt`: real seconds per frame; 0 is allowed only where no time must pass.
float frame_seconds(const Request& request, bool allow_zero) {
  const double dt = request.optional_number("dt").value_or(kDefaultDt);
  // NaN fails every comparison here, so only the isfinite test catches it.
  if (!std::isfinite(dt) || dt < 0.0 || (dt == 0.0 && !allow_zero) || dt > 3600.0) {
    throw CommandError(std::string("\"dt\" must be a number of seconds ") +
                       (allow_zero ? "from 0" : "above 0") + " to 3600");
  }
  return static_cast<float>(dt);
}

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

// Zero frames is allowed and only reads the clock.
nlohmann::json step(Session& session, const Request& request) {
  const std::int64_t frames = request.optional_integer("frames").value_or(1);
  if (frames < 0) {
    throw CommandError("\"frames\" must be 0 or more");
  }
  const float dt = frame_seconds(request, true);
  for (std::int64_t i = 0; i < frames; ++i) {
    session.world.step(dt);
  }
  return time_answer(session.world, frames);
}

nlohmann::json run(Session& session, const Request& request) {
  const double seconds = seconds_field(request, "seconds");
  // A requested dt of 0 is refused because dt divides the seconds below.
  const float dt = frame_seconds(request, false);
  // Whole frames of dt, enough to cover `seconds`; a hair of rounding is forgiven.
  const auto frames = static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6));
  // With 1.1 seconds and a dt of 0.25, 4.4 rounds up to 5 frames; 0 seconds gives 0 frames.
  for (std::int64_t i = 0; i < frames; ++i) {
    session.world.step(dt);
  }
  return time_answer(session.world, frames);
}

/// The value at `path` now, or nullopt while the path names nothing.
std::optional<nlohmann::json> read(engine::World& world, const std::string& path) {
  // Only PathError means "not there yet"; any other exception goes on to the caller.
  try {
    return engine::value_to_json(resolve_path(world, path).value);
  } catch (const PathError&) {
    return std::nullopt;
  }
}

nlohmann::json until(Session& session, const Request& request) {
  const std::string path = request.string("path");
  // A path that can never name anything is an error now, not a wait.
  check_path(path);
  const nlohmann::json& expected = request.required("equals");
  const double max_seconds = seconds_field(request, "max_seconds");
  const float dt = frame_seconds(request, false);

  // Read before the first step, so a value that already matches answers with 0 frames.
  std::optional<nlohmann::json> now = read(session.world, path);
  std::int64_t frames = 0;
  double elapsed = 0.0;
  auto met = [&] { return now && json_matches(*now, expected); };
  // The 1e-9 keeps rounding in the sum from adding a frame. With max_seconds 1 and dt 0.25 it
  // takes at most 4 steps.
  while (!met() && elapsed + 1e-9 < max_seconds) {
    session.world.step(dt);
    ++frames;
    elapsed += static_cast<double>(dt);
    now = read(session.world, path);
  }
  // Running out of time is an answer with "met" false, not an error; "value" is null when the path
  // names nothing.
  return {
      {"met", met()}, {"seconds", elapsed}, {"frames", frames}, {"value", now.value_or(nullptr)}};
}

}  // namespace

void add_time_commands(CommandTable& table) {
  table.add("step", step);
  table.add("run", run);
  table.add("until", until);
}

}  // namespace app
