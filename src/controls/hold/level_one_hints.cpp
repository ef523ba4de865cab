#include "controls/hold/level_one_hints.h"

#include "road_levels/game_manager.h"

bool level_one_hints_on() {
  const GameManager* director = GameManager::_inst.get();
  return director != nullptr && director->levelno == 1;
}
