/*
 * Range-checks the time scale; isfinite is needed because NaN passes both comparisons.
 */
#include "platform/core/time.h"

#include <cmath>

namespace engine {

bool Time::set_time_scale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f || scale > kMaxTimeScale) {
    return false;
  }
  time_scale_ = scale;
  return true;
}

}  // namespace engine
