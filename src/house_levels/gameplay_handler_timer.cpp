// The level timer: eight minutes, counted in scaled time. In this scene it
// only shows the time; running out fails nothing, as `Stop` is never armed.

#include "house_levels/gameplay_handler.h"
#include "platform/core/world/world.h"
#include "state/level_timer.h"

void GamePlay_Handler::on_frame() {
  run_level_timer();
}

void GamePlay_Handler::run_level_timer() {
  level_timer::run_frame({m_leftTime, m_startingMinutes, m_seconds, m_startTimer},
                         world().time().delta_time(), m_timerLabel);
}
