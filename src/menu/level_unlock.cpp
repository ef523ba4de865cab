/*
 * Decides on each enabling whether a road level button is open or locked, by comparing the number
 * in its name with the stored progress of its mode. Both components follow the same path: parse
 * the name, clear the highlight, read the preference, then open or lock through the menu helpers.
 * They differ in the preference key and in the first-level exception.
 */
#include "menu/level_unlock.h"

#include <optional>
#include <string>

#include "menu/level_button.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "state/progress_keys.h"

void LevelUnlock::on_enabled() {
  nam = object().name();
  const std::optional<int> number = menu::level_number_of(*this);
  // The button is already locked and the error logged by now, so the stored progress isn't
  // consulted.
  if (!number) {
    return;
  }
  levelnum = *number;
  menu::clear_highlight(object());
  const int unlocked =
      world().service<engine::Preferences>().get_int(progress_keys::LevelsUnlocked);
  // With 3 unlocked, button 2 opens plain, button 3 opens highlighted, button 4 locks and offers
  // the ad, and button 5 locks without touching the ad button.
  if (unlocked >= levelnum) {
    menu::open_level_button(object(), unlocked == levelnum, watchadbtn);
  } else {
    menu::lock_level_button(object(), menu::is_next_level(unlocked, levelnum), watchadbtn);
  }
}

void Level_Unlock_1__::on_enabled() {
  nam1 = object().name();
  const std::optional<int> number = menu::level_number_of(*this);
  if (!number) {
    return;
  }
  levelnum1 = *number;
  engine::log().debug("levelnum" + std::to_string(levelnum1));
  menu::clear_highlight(object());
  const int unlocked =
      world().service<engine::Preferences>().get_int(progress_keys::LevelsUnlocked_1);
  if (unlocked >= levelnum1) {
    menu::open_level_button(object(), unlocked == levelnum1, watchadbtn);
    return;
  }
  engine::log().debug(std::to_string(unlocked));
  menu::lock_level_button(object(), menu::is_next_level(unlocked, levelnum1), watchadbtn);
  // This has to come after the lock call, as it undoes it: the overlay goes, the button can be
  // pressed, and an ad offer just shown is hidden again.
  if (firstlevel) {
    // The first level of the mode is always open, but never highlighted.
    menu::open_level_button(object(), false, watchadbtn);
  }
}

void register_level_unlocks(engine::Registry& r) {
  r.component<LevelUnlock>("LevelUnlock")
      .state("nam", &LevelUnlock::nam)
      .state("levelnum", &LevelUnlock::levelnum)
      .field("watchadbtn", &LevelUnlock::watchadbtn);
  using L = Level_Unlock_1__;
  r.component<L>("Level_Unlock_1__")
      .state("nam1", &L::nam1)
      .state("levelnum1", &L::levelnum1)
      .field("firstlevel", &L::firstlevel)
      .field("watchadbtn", &L::watchadbtn);
}
