// The level timer: eight minutes per level, counted in scaled time.

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/world/world.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"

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

void GameManager::on_frame() {
  run_level_timer();
}

void GameManager::run_level_timer() {
  // An expired timer stays expired: setting m_startTimer again does nothing.
  if (!m_startTimer || m_leftTime <= 0.0f) {
    return;
  }
  m_leftTime -= world().time().delta_time();
  m_startingMinutes = whole_units(m_leftTime / 60.0f);
  m_seconds = whole_units(std::fmod(m_leftTime, 60.0f));
  if (m_leftTime > 0.0f) {
    char label[32];
    std::snprintf(label, sizeof label, "%02d:%02d", m_startingMinutes, m_seconds);
    m_timerLabel->set_text(label);
    return;
  }
  m_timerLabel->set_text("00 : 00");
  m_startTimer = false;
  if (Stop) {
    if (GP_Manager* result_screen = GP_Manager::_instance.get()) {
      result_screen->FailFun();
    }
    Stop = false;
  }
}
