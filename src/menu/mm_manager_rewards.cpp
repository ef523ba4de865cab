// The house level locks and the five rewarded unlocks.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "ads/ads_manager.h"
#include "menu/mm_manager.h"
#include "platform/core/world/world.h"
#include "platform/media/animator.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"
#include "state/unlock_notice.h"

using scene_objects::hide;
using scene_objects::show;

namespace {
// Fixed time given to a requested ad; the second step then runs whether or not it has loaded.
constexpr float kAdWaitSeconds = 5.0f;
// Children of a house level button.
constexpr std::size_t kLockOverlay = 0;
// A house level button therefore needs at least five children, or Unlock_House_Levels throws
// MissingReference.
constexpr std::size_t kWatchAdButton = 4;

engine::Animator& animator_of(const engine::Object& button) {
  return scene_objects::component<engine::Animator>(button, "Animator (its highlight)");
}

/// Adds the one level a reward opens to the counter under `key`, held at the
/// largest value an entry can take instead of wrapping round to a negative
/// one, which would lock every level.
void open_one_more(engine::Preferences& prefs, std::string_view key) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  const std::int32_t value = prefs.get_int(key);
  prefs.set_int(key, value == kMost ? kMost : value + 1);
}
}  // namespace

void MM_Manager::Unlock_House_Levels() {
  auto& prefs = world().service<engine::Preferences>();
  const int last = static_cast<int>(Levels_House.size()) - 1;
  if (prefs.get_int(progress_keys::House_Levels) > last) {
    prefs.set_int(progress_keys::House_Levels, last);
  }
  currentlevel = prefs.get_int(progress_keys::House_Levels);
  const int open = currentlevel;
  for (int i = 0; i <= last; ++i) {
    engine::Object& button =
        scene_objects::entry(Levels_House, static_cast<std::size_t>(i), "Levels_House");
    animator_of(button).set_enabled(false);
    show(scene_objects::child(button, kLockOverlay, "lock overlay"));
    hide(scene_objects::child(button, kWatchAdButton, "watch-ad button"));
    if (i > open) {
      // Only the next level offers an ad; the later ones keep their lock. A
      // stored value below -1 (a damaged store) has no next button to offer.
      if (open + 1 >= 0) {
        engine::Object& next =
            scene_objects::entry(Levels_House, static_cast<std::size_t>(open + 1), "Levels_House");
        show(scene_objects::child(next, kWatchAdButton, "watch-ad button"));
      }
    } else {
      scene_objects::component<engine::Button>(button, "Button").set_interactable(true);
      hide(scene_objects::child(button, kLockOverlay, "lock overlay"));
      engine::Object& newest =
          scene_objects::entry(Levels_House, static_cast<std::size_t>(open), "Levels_House");
      animator_of(newest).set_enabled(true);
    }
  }
}

void MM_Manager::ask_for_reward(void (MM_Manager::*second_step)(), const char* second_step_name) {
  AdsManager* ads = AdsManager::instance.get();
  if (ads == nullptr) {
    return;
  }
  if (ads->checkIfAdmobRewardedInterstitialIsLoaded()) {
    (this->*second_step)();
    return;
  }
  ads->loadAdmobRewardedInterstitial();
  show(AdLoading_Panel, "AdLoading_Panel");
  call_later(second_step_name, kAdWaitSeconds);
}

void MM_Manager::show_reward_with(void (MM_Manager::*listener)()) {
  hide(AdLoading_Panel, "AdLoading_Panel");
  AdsManager* ads = AdsManager::instance.get();
  if (ads == nullptr) {
    return;
  }
  // The ad manager outlives the menu: the listener holds a handle, so a
  // reward that arrives after the menu has gone changes nothing.
  ads->onwatchvideo.remove_all_listeners();
  ads->onwatchvideo.add_listener([self = engine::Ref<MM_Manager>(this), listener] {
    if (MM_Manager* menu_controller = self.get()) {
      (menu_controller->*listener)();
      unlock_notice::count_unlock();
    }
  });
  ads->ShowAdmobRewardedInterstitial();
}

// Each of these five entries names its second step, which in turn names its reward: ModeReward_1
// leads to showreward and then RewardGiven.
void MM_Manager::ModeReward_1() {
  ask_for_reward(&MM_Manager::showreward, "showreward");
}
void MM_Manager::ModeReward_2() {
  ask_for_reward(&MM_Manager::showreward2, "showreward2");
}
void MM_Manager::UnlockLevelWithAd() {
  ask_for_reward(&MM_Manager::showreward4, "showreward4");
}
void MM_Manager::UnlockLevelWithAd2() {
  ask_for_reward(&MM_Manager::showreward5, "showreward5");
}
void MM_Manager::UnlockLevelWithAd3() {
  ask_for_reward(&MM_Manager::showreward6, "showreward6");
}

void MM_Manager::showreward() {
  show_reward_with(&MM_Manager::RewardGiven);
}
void MM_Manager::showreward2() {
  show_reward_with(&MM_Manager::RewardGiven2);
}
void MM_Manager::showreward4() {
  show_reward_with(&MM_Manager::RewardGiven4);
}
void MM_Manager::showreward5() {
  show_reward_with(&MM_Manager::RewardGiven5);
}
void MM_Manager::showreward6() {
  show_reward_with(&MM_Manager::RewardGiven6);
}

void MM_Manager::RewardGiven() {
  hide(modelock1, "modelock1");
  world().service<engine::Preferences>().set_int(progress_keys::modelocked, 1);
}

void MM_Manager::RewardGiven2() {
  hide(modelock2, "modelock2");
  world().service<engine::Preferences>().set_int(progress_keys::modelocked2, 1);
}

void MM_Manager::RewardGiven4() {
  open_one_more(world().service<engine::Preferences>(), progress_keys::House_Levels);
  Unlock_House_Levels();
}

void MM_Manager::RewardGiven5() {
  // Reopening the panel makes every mode 1 button read its lock again.
  hide(levelselection_Panel, "levelselection_Panel");
  open_one_more(world().service<engine::Preferences>(), progress_keys::LevelsUnlocked);
  show(levelselection_Panel, "levelselection_Panel");
}

void MM_Manager::RewardGiven6() {
  hide(levelselection_Panel_2, "levelselection_Panel_2");
  open_one_more(world().service<engine::Preferences>(), progress_keys::LevelsUnlocked_1);
  show(levelselection_Panel_2, "levelselection_Panel_2");
}
