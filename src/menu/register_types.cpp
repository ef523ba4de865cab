/*
 * Hands the registry to the menu's registration functions in turn; a new component type needs its
 * call added here.
 */
#include "menu/register_types.h"

#include "menu/level_unlock.h"
#include "menu/mm_manager.h"
#include "menu/sound_controller.h"
#include "menu/unlocked_notice.h"

void register_menu_types(engine::Registry& r) {
  register_mm_manager(r);
  register_level_unlocks(r);
  register_sound_controller(r);
  register_unlocked_notice(r);
}
