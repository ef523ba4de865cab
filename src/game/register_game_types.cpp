/*
 * Fills the one engine registry that the whole game shares, engine types first and then folder by
 * folder.
 */
#include "game/register_game_types.h"

#include <mutex>

#include "ads/register_types.h"
#include "controls/register_types.h"
#include "house_levels/register_types.h"
#include "menu/register_types.h"
#include "platform/core/registry/registry.h"
#include "platform/setup/engine_setup.h"
#include "presentation/register_types.h"
#include "road_levels/register_types.h"
#include "start_up/register_types.h"
#include "state/register_types.h"
#include "tasks/register_types.h"

namespace game {

void register_game_types() {
  static std::once_flag once;
  // A second caller on another thread waits here until the first run is done. If a registration
  // throws, the flag stays unset and the next call starts again from the engine types.
  std::call_once(once, [] {
    // Engine types first: game fields that hold engine components record the
    // registered names of those types.
    engine::register_engine_types();
    engine::Registry& r = engine::registry();
    register_state_types(r);
    register_controls_types(r);
    register_road_levels_types(r);
    register_tasks_types(r);
    register_house_levels_types(r);
    register_menu_types(r);
    register_presentation_types(r);
    register_ads_types(r);
    register_start_up_types(r);
  });
}

}  // namespace game
