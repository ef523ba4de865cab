// The menu's scene start, the return path into the next road level, and
// registration.

#include "menu/mm_manager.h"

#include <string>

#include "ads/ads_manager.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

namespace {
constexpr int kLastFirstModeLevel = 9;
constexpr int kFirstSecondModeLevel = 10;
constexpr int kLastLevelWithANext = 18;  // level 19 ends the second mode
constexpr float kBannerHideDelay = 0.5f;
}  // namespace

void MM_Manager::on_started() {
  if (!__instnace) {
    __instnace = this;
  }
  auto& prefs = world().service<engine::Preferences>();
  // 1 means the mode is unlocked; any other value keeps its lock on screen.
  modelock1->set_active(prefs.get_int(progress_keys::modelocked) != 1);
  modelock2->set_active(prefs.get_int(progress_keys::modelocked2) != 1);
  start_sequence(&MM_Manager::CutsceneSequence);
  if (prefs.get_int(progress_keys::levelpassed) == 0) {
    prefs.set_int(progress_keys::levelpassed, 1);
    prefs.flush();
  }
  if (prefs.get_int(progress_keys::IsNext) == 1) {
    return_to_next_level();
  }
  if (prefs.get_int(progress_keys::boolDataName, L_11) == 0) {
    L_11 = 1;
    prefs.set_int(progress_keys::boolDataName, 1);
  }
  cash->set_text(std::to_string(prefs.get_int(progress_keys::cash)));
  Unlock_House_Levels();
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdMobBannerTopRight();
    ads->showAdMobBannerTopLeft();
  }
}

void MM_Manager::return_to_next_level() {
  auto& prefs = world().service<engine::Preferences>();
  const int played = level_in_play::stored_level(world());
  // Cleared before the level selection flushes the store, so that both reach
  // the disk together: an app killed between the flush and the next commit
  // would otherwise start again with the new level stored and the Next still
  // pending, and its return path would skip that level.
  prefs.set_int(progress_keys::IsNext, 0);
  if (played < kLastFirstModeLevel) {
    levelSelection(played + 1);
  }
  const int level = level_in_play::stored_level(world());
  if (level < kFirstSecondModeLevel || level > kLastLevelWithANext) {
    // After the last level of a mode the player lands on the main menu; in
    // the first mode the main menu also stands behind the loading screen.
    scene_objects::show(MainMenu_Panel, "MainMenu_Panel");
    scene_objects::hide(levelselection_Panel, "levelselection_Panel");
  } else {
    levelSelection(level + 1);
  }
  // The scene start shows the top-left banner once more; it goes half a
  // second later.
  call_later("Hidebaner", kBannerHideDelay);
}

void MM_Manager::Hidebaner() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAdmobTopLeftBanner();
  }
}

void register_mm_manager(engine::Registry& r) {
  using M = MM_Manager;
  r.component<M>("MM_Manager")
      .field("MainMenu_Panel", &M::MainMenu_Panel)
      .field("levelselection_Panel", &M::levelselection_Panel)
      .field("loading_Panel", &M::loading_Panel)
      .field("Exit_Panel", &M::Exit_Panel)
      .field("Mode_Selection", &M::Mode_Selection)
      .field("levelselection_Panel_2", &M::levelselection_Panel_2)
      .field("levelselection_Panel_3", &M::levelselection_Panel_3)
      .field("AdLoading_Panel", &M::AdLoading_Panel)
      .field("Sound_btn", &M::Sound_btn)
      .field("SoundOff_btn", &M::SoundOff_btn)
      .field("Click_Sound", &M::Click_Sound)
      .field("cutscenenew", &M::cutscenenew)
      .field("cutsceneold", &M::cutsceneold)
      .field("LoadingCounterText", &M::LoadingCounterText)
      .state("L_11", &M::L_11)
      .field("Levels_House", &M::Levels_House)
      .field("currentlevel", &M::currentlevel)
      .field("cash", &M::cash)
      .field("modelock1", &M::modelock1)
      .field("modelock2", &M::modelock2)
      .field("Loading_Slider", &M::Loading_Slider)
      .field("RateUs_Url", &M::RateUs_Url)
      .field("MoreGames_Url", &M::MoreGames_Url)
      .field("PP_Url", &M::PP_Url)
      .field("PromoA_Url", &M::PromoA_Url)
      .field("PromoB_Url", &M::PromoB_Url)
      .field("PromoC_Url", &M::PromoC_Url)
      .field("CP_Menu_Url", &M::CP_Menu_Url)
      .handler("MainMenuFun", &M::MainMenuFun)
      .handler("levelSelection", &M::levelSelection)
      .handler("House_Level", &M::House_Level)
      .handler("LoadingFun", &M::LoadingFun)
      .handler("Hidebaner", &M::Hidebaner)
      .handler("SoundOff", &M::SoundOff)
      .handler("SoundOn", &M::SoundOn)
      .handler("RateUs", &M::RateUs)
      .handler("MoreGames", &M::MoreGames)
      .handler("PP", &M::PP)
      .handler("CrossPromotion", &M::CrossPromotion)
      .handler("CP_Menu", &M::CP_Menu)
      .handler("OpenPromoA", &M::OpenPromoA)
      .handler("OpenPromoB", &M::OpenPromoB)
      .handler("OpenPromoC", &M::OpenPromoC)
      .handler("Unlock_House_Levels", &M::Unlock_House_Levels)
      .handler("ModeReward_1", &M::ModeReward_1)
      .handler("ModeReward_2", &M::ModeReward_2)
      .handler("UnlockLevelWithAd", &M::UnlockLevelWithAd)
      .handler("UnlockLevelWithAd2", &M::UnlockLevelWithAd2)
      .handler("UnlockLevelWithAd3", &M::UnlockLevelWithAd3)
      .handler("showreward", &M::showreward)
      .handler("showreward2", &M::showreward2)
      .handler("showreward4", &M::showreward4)
      .handler("showreward5", &M::showreward5)
      .handler("showreward6", &M::showreward6)
      .handler("RewardGiven", &M::RewardGiven)
      .handler("RewardGiven2", &M::RewardGiven2)
      .handler("RewardGiven4", &M::RewardGiven4)
      .handler("RewardGiven5", &M::RewardGiven5)
      .handler("RewardGiven6", &M::RewardGiven6)
      .sequence("ShowADPlay", &M::ShowADPlay)
      .sequence("CutsceneSequence", &M::CutsceneSequence)
      .sequence("Delay_Loading", &M::Delay_Loading)
      .sequence("Load_House_Construction", &M::Load_House_Construction)
      .static_field("__instnace", &M::__instnace)
      .static_field("level_index", &M::level_index);
}
