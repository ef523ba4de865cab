/*
 * Ties the corner banners to the panel's enabled state: enabling hides both, disabling asks for
 * both again, whether or not they were up before. Without an ad manager nothing happens.
 */
#include "start_up/loading_ad_panel.h"

#include "ads/ads_manager.h"
#include "platform/core/registry/registry.h"

void LoadingAdPanel::on_enabled() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAdmobTopRightBanner();
    ads->hideAdmobTopLeftBanner();
  }
}

void LoadingAdPanel::on_disabled() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdMobBannerTopRight();
    ads->showAdMobBannerTopLeft();
  }
}

void register_loading_ad_panel(engine::Registry& r) {
  r.component<LoadingAdPanel>("LoadingAdPanel");
}
