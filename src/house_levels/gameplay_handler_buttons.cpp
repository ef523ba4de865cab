// The buttons of the house scene's panels.

#include "ads/ads_manager.h"
#include "house_levels/gameplay_handler.h"
#include "house_levels/house_switches.h"
#include "menu/mm_manager.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "state/progress_keys.h"

using house_levels::hide;
using house_levels::need;

namespace {

constexpr int kHouseLevelCount = 5;

void hide_bottom_left_banner() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAdmobBottomLeftBanner();
  }
}

}  // namespace

void GamePlay_Handler::Next_click() {
  // Next goes on whatever is unlocked; after the last house level, the menu.
  const int next = ++MM_Manager::level_index;
  world().scenes().load(next < kHouseLevelCount ? "HouseConstruction" : "MainMenu");
  hide_bottom_left_banner();
}

void GamePlay_Handler::Resume() {
  world().time().set_time_scale(1.0f);
  hide(Pause_Panel, "Pause_Panel");
  need(instance, "GamePlay_Handler.instance").m_startTimer = true;
  hide_bottom_left_banner();
}

void GamePlay_Handler::Restart() {
  world().time().set_time_scale(1.0f);
  world().scenes().load("HouseConstruction");  // the menu's choice is unchanged: the same level
  hide_bottom_left_banner();
}

void GamePlay_Handler::Home() {
  world().time().set_time_scale(1.0f);
  world().scenes().load("MainMenu");
  hide_bottom_left_banner();
}

void GamePlay_Handler::ChangeCont() {
  auto& prefs = world().service<engine::Preferences>();
  const int stored = prefs.get_int(progress_keys::ChangeControl);
  engine::Object& canvas = need(Rcc_Canvas, "Rcc_Canvas");
  auto* selector = canvas.get_component_in_children<engine::MobileControlSelector>(true);
  if (selector == nullptr) {
    throw engine::MissingReference(canvas.path() + " has no MobileControlSelector");
  }
  selector->select(stored != 0 ? engine::MobileControlSelector::kSteeringWheel
                               : engine::MobileControlSelector::kTouchButtons);
  prefs.set_int(progress_keys::ChangeControl, stored == 0 ? 1 : 0);
}

void GamePlay_Handler::RewardGiven6() {
  ChangeCont();
}

void GamePlay_Handler::Horn() {
  need(horn, "horn").play();
}

void GamePlay_Handler::RewardGiven7() {
  Horn();
}
