#pragma once

#include <algorithm>
#include <cmath>

namespace app {

/// Turns the wall time between drawn frames into whole steps of the game's
/// logic, each 1/60 s long, so that the game runs at the same speed whatever
/// the display's frame rate: a hold-to-move part moves a fixed amount per
/// step, as in every walkthrough and test. What is left over waits for the
/// next frame.
class FixedSteps {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  /// A long stall (a dragged window, a breakpoint) is not played as many
  /// steps at once; the time beyond this is dropped.
  static constexpr int kMostStepsAtOnce = 6;

  /// Adds `wall_seconds` and returns how many steps are due now.
  int due(double wall_seconds) {
    if (!std::isfinite(wall_seconds) || wall_seconds < 0.0) {
      wall_seconds = 0.0;
    }
    banked_ += wall_seconds;
    int steps = static_cast<int>(std::floor((banked_ + 1e-9) / kStep));
    if (steps > kMostStepsAtOnce) {
      steps = kMostStepsAtOnce;
      banked_ = 0.0;
    } else {
      banked_ = std::max(0.0, banked_ - steps * kStep);
    }
    return steps;
  }

  /// Seconds until the next step is due.
  double until_next() const { return std::max(0.0, kStep - banked_); }

 private:
  double banked_ = 0.0;
};

}  // namespace app
