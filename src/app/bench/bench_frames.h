#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/walkthrough/walkthrough_file.h"
#include "app/walkthrough/walkthrough_player.h"

namespace engine {
class World;
}

namespace app {

/// What the game was doing in a frame of a played walkthrough.
enum class FramePhase : std::size_t {
  /// A drive step: the autopilot at the wheel.
  driving,
  /// A control held (between a press and its release, or a hold step).
  operating,
  /// A cinematic: a timeline playing, or the road scene's driving camera
  /// hidden by an opening or end cinematic.
  cinematic,
  /// Anything else: panels, waits with nothing held, the scene loading.
  other,
};
inline constexpr std::size_t kFramePhases = 4;
/// "driving", "operating", "cinematic", "other".
const char* phase_name(FramePhase phase);

/// One walkthrough played with the wall time of every World::step taken.
struct TimedWalkthrough {
  WalkthroughOutcome outcome;
  /// Seconds per frame, by phase, in the order the frames ran.
  std::array<std::vector<double>, kFramePhases> frames;

  const std::vector<double>& of(FramePhase phase) const {
    return frames[static_cast<std::size_t>(phase)];
  }
  /// Every frame, whatever its phase.
  std::vector<double> all() const;
};

/// The walkthroughs that win each road level (road_00 .. road_19) and each
/// house level (house_0 .. house_4), in that order.
std::vector<std::filesystem::path> level_walkthroughs(const std::filesystem::path& content_dir);

/// Plays `walkthrough` in `world` (an app world) with every frame timed.
TimedWalkthrough play_timed(engine::World& world, const Walkthrough& walkthrough);

/// Plays `walkthrough` in `world` untimed; for game time against wall time.
WalkthroughOutcome play_untimed(engine::World& world, const Walkthrough& walkthrough);

/// The median of `values`, 0 for none.
double median_of(std::vector<double> values);
/// The value that `fraction` (0 to 1) of `values` are at or below: 0.99 for
/// the 99th percentile, 1 for the largest; 0 for none.
double percentile_of(std::vector<double> values, double fraction);

}  // namespace app
