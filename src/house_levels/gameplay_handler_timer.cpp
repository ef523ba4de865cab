// The level timer: eight minutes, counted in scaled time. In this scene it
// only shows the time; running out fails nothing.

#include <cmath>
#include <cstdio>
#include <limits>

#include "house_levels/gameplay_handler.h"
#include "house_levels/house_switches.h"
#include "platform/core/world/world.h"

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

void GamePlay_Handler::on_frame() {
  run_level_timer();
}

void GamePlay_Handler::run_level_timer() {
  // An expired timer stays expired: setting m_startTimer again does nothing.
  if (!m_startTimer || m_leftTime <= 0.0f) {
    return;
  }
  m_leftTime -= world().time().delta_time();
  m_startingMinutes = whole_units(m_leftTime / 60.0f);
  m_seconds = whole_units(std::fmod(m_leftTime, 60.0f));
  engine::Text& label = house_levels::need(m_timerLabel, "m_timerLabel");
  if (m_leftTime > 0.0f) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", m_startingMinutes, m_seconds);
    label.set_text(text);
    return;
  }
  label.set_text("00 : 00");
  m_startTimer = false;
  // `Stop` is never armed in this scene, so there is no fail to call.
}
