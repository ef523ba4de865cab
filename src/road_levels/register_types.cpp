/*
 * Passes one registry to each road-scene registration function; a new component needs its call
 * here.
 */
#include "road_levels/register_types.h"

#include "road_levels/game_manager.h"
#include "road_levels/gp_manager.h"
#include "road_levels/loss_reason_text.h"

void register_road_levels_types(engine::Registry& r) {
  register_game_manager(r);
  register_gp_manager(r);
  register_loss_reason_text(r);
}
