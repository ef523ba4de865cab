// Scene start and the level's outcome.

#include "road_levels/gp_manager.h"

#include "ads/ads_manager.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "state/level_cash.h"
#include "state/level_in_play.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

namespace {
// Zero-based like every level number here, so the second mode starts with its eleventh level
// overall.
constexpr int kFirstSecondModeLevel = 10;
constexpr float kBannerDelay = 2.0f;
}  // namespace

void GP_Manager::on_started() {
  // Read once at scene start; CompleteFun credits progress to this copy, not to whatever is stored
  // by the time the level is won.
  levelno = level_in_play::stored_level(world());
  // The first live controller keeps the handle; a second one starting beside it leaves it alone.
  if (!_instance) {
    _instance = this;
  }
  // Whatever the menu left on screen (its corner banners, the rectangle of
  // the loading screen) goes; a level is played under one top-right banner.
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAllAdmobBanners();
  }
  // The call is made by name, so this string has to match the handler registered at the end of the
  // file.
  call_later("showbanner", kBannerDelay);
}

void GP_Manager::showbanner() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdMobBannerTopRight();
  }
}

// Both outcomes are guarded by the same two flags, so a second call, or one after a failure, can
// neither raise progress nor change the cash again.
void GP_Manager::CompleteFun() {
  if (iscmplete || isfail) {
    return;
  }
  scene_objects::show(Complete_Panel, "Complete_Panel");
  auto& prefs = world().service<engine::Preferences>();
  // The first-mode counter climbs whenever it equals the level just won, so
  // playing every level in order keeps raising it through the second mode.
  if (prefs.get_int(progress_keys::LevelsUnlocked) == levelno) {
    // Winning level 3 with the counter at 3 makes it 4; replaying level 1 afterwards leaves it at
    // 4.
    prefs.set_int(progress_keys::LevelsUnlocked, levelno + 1);
  }
  const int second_mode = prefs.get_int(progress_keys::LevelsUnlocked_1);
  if (levelno == kFirstSecondModeLevel) {
    // From 0, winning level 10 stores 11 and winning 11 stores 12. Replaying 10 then changes
    // nothing, because the counter is no longer 0.
    if (second_mode == 0) {
      prefs.set_int(progress_keys::LevelsUnlocked_1, kFirstSecondModeLevel + 1);
    }
  } else if (levelno > kFirstSecondModeLevel && second_mode == levelno) {
    prefs.set_int(progress_keys::LevelsUnlocked_1, levelno + 1);
  }
  prefs.set_int(progress_keys::cash, level_cash::after_level(prefs.get_int(progress_keys::cash)));
  iscmplete = true;
}

// The level timer calls this too. After a completion it returns at once, so time running out
// cannot put the failed panel over the completed one.
void GP_Manager::FailFun() {
  if (iscmplete || isfail) {
    return;
  }
  scene_objects::show(Failed_Panel, "Failed_Panel");
  isfail = true;
}

// A friend of the class, which lets it name private members such as iscmplete and showbanner.
void register_gp_manager(engine::Registry& r) {
  using G = GP_Manager;
  r.component<G>("GP_Manager")
      .field("Complete_Panel", &G::Complete_Panel)
      .field("Pause_Panel", &G::Pause_Panel)
      .field("Failed_Panel", &G::Failed_Panel)
      .state("iscmplete", &G::iscmplete)
      .state("isfail", &G::isfail)
      .state("levelno", &G::levelno)
      .field("Ques_Panel", &G::Ques_Panel)
      .field("PromoD_Url", &G::PromoD_Url)
      .field("PromoE_Url", &G::PromoE_Url)
      .handler("GamePlayFun", &G::GamePlayFun)
      .handler("CompleteFun", &G::CompleteFun)
      .handler("FailFun", &G::FailFun)
      .handler("PauseFun", &G::PauseFun)
      .handler("Next", &G::Next)
      .handler("Ques_Panel_On", &G::Ques_Panel_On)
      .handler("reward", &G::reward)
      .handler("Ques_Panel_Off", &G::Ques_Panel_Off)
      .handler("OpenPromoD", &G::OpenPromoD)
      .handler("OpenPromoE", &G::OpenPromoE)
      .handler("showbanner", &G::showbanner)
      .static_field("_instance", &G::_instance);
}
