// The buttons of the house scene's panels.

#include "ads/ads_manager.h"
#include "house_levels/gameplay_handler.h"
#include "menu/mm_manager.h"
#include "platform/core/world/world.h"
#include "state/driving_control.h"
#include "state/scene_objects.h"

using scene_objects::hide;
using scene_objects::need;

namespace {

// House levels are numbered 0 to 4, so 5 is the first index past the end.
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
  // The level timer counts scaled time, so it needs both this and m_startTimer to move on.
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
  driving_control::switch_control(world(), Rcc_Canvas, "Rcc_Canvas");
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
