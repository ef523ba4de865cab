// The level timer: eight minutes per level, counted in scaled time; running
// out fails the level once per load.

#include "platform/core/world/world.h"
#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "state/level_loss.h"
#include "state/level_timer.h"

void GameManager::on_frame() {
  run_level_timer();
}

void GameManager::run_level_timer() {
  const bool expired =
      level_timer::run_frame({m_leftTime, m_startingMinutes, m_seconds, m_startTimer},
                             world().time().delta_time(), m_timerLabel);
  if (expired && Stop) {
    if (GP_Manager* result_screen = GP_Manager::_instance.get()) {
      level_loss::note(GP_Manager::_instance, level_loss::Reason::time_up);
      result_screen->FailFun();
    }
    Stop = false;
  }
}
