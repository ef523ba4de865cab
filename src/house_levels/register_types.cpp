/*
 * Hands the registry to the scene's three component registrations, one after the other.
 */
#include "house_levels/register_types.h"

#include "house_levels/cutscene_manager.h"
#include "house_levels/gameplay_handler.h"
#include "house_levels/player_walker.h"

void register_house_levels_types(engine::Registry& r) {
  register_gameplay_handler(r);
  register_cutscene_manager(r);
  register_player_walker(r);
}
