#include "controls/hold/level_one_hints.h"

#include "state/level_in_play.h"

// Asks `level_in_play` afresh on each call, so nothing is cached.
bool level_one_hints_on() {
  return level_in_play::road_level() == 1;
}
