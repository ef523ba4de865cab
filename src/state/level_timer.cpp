#include "state/level_timer.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/ui/text.h"
#include "state/scene_objects.h"

namespace level_timer {

namespace {

// Minutes and seconds of a time that may lie far outside an int's range (a
// field set by hand, a huge frame): held at the range's ends, NaN as 0,
// instead of an overflowing conversion.
int whole_units(float value) {
  const float floored = std::floor(value);
  if (std::isnan(floored)) {
    return 0;
  }
  if (floored <= static_cast<float>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  if (floored >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(floored);
}

}  // namespace

void reset(Fields timer) {
  timer.m_leftTime = kLevelSeconds;
  timer.m_startingMinutes = kLevelMinutes;
  timer.m_seconds = 0;
}

std::string running_text(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

bool run_frame(Fields timer, float delta_seconds, const engine::Ref<engine::Text>& label) {
  if (!timer.m_startTimer || timer.m_leftTime <= 0.0f) {
    return false;
  }
  timer.m_leftTime -= delta_seconds;
  timer.m_startingMinutes = whole_units(timer.m_leftTime / 60.0f);
  timer.m_seconds = whole_units(std::fmod(timer.m_leftTime, 60.0f));
  engine::Text& shown = scene_objects::need(label, "m_timerLabel");
  if (timer.m_leftTime > 0.0f) {
    shown.set_text(running_text(timer.m_startingMinutes, timer.m_seconds));
    return false;
  }
  shown.set_text(kExpiredText);
  timer.m_startTimer = false;
  return true;
}

}  // namespace level_timer
