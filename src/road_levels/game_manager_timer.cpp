// The level timer: eight minutes per level, counted in scaled time.

#include <cmath>
#include <cstdio>

#include "platform/core/world/world.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"

void GameManager::on_frame() {
  run_level_timer();
}

void GameManager::run_level_timer() {
  // An expired timer stays expired: setting m_startTimer again does nothing.
  if (!m_startTimer || m_leftTime <= 0.0f) {
    return;
  }
  m_leftTime -= world().time().delta_time();
  m_startingMinutes = static_cast<int>(std::floor(m_leftTime / 60.0f));
  m_seconds = static_cast<int>(std::floor(std::fmod(m_leftTime, 60.0f)));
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
