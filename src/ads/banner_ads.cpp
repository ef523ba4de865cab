/*
 * Ties one banner and an interstitial to a component being enabled, through the shared AdsManager,
 * and does nothing while no manager lives.
 */
#include "ads/banner_ads.h"

#include "ads/ads_manager.h"
#include "platform/core/registry/registry.h"

void BannerAds::on_enabled() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->showAdMobRectangleBannerBottomLeft();
    ads->showAdmobInterstitial();
  }
}

void BannerAds::on_disabled() {
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->hideAdmobBottomLeftBanner();
  }
}

void register_banner_ads(engine::Registry& r) {
  r.component<BannerAds>("BannerAds");
}
