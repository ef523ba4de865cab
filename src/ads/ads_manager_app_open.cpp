// App-open ads: loaded at start-up, shown when the player returns to the game,
// with the showing banners hidden around them.

#include "ads/ads_manager.h"

#include "platform/core/log.h"

namespace {
constexpr float kAppOpenDelaySeconds = 0.15f;
}  // namespace

void AdsManager::on_app_paused(bool paused) {
  if (paused) {
    wentToBackground = true;
    return;
  }
  // The delay lets the close event of a full-screen ad arrive first.
  cancel_call("DelayInAppOpen");
  call_later("DelayInAppOpen", kAppOpenDelaySeconds);
}

void AdsManager::DelayInAppOpen() {
  if (wentToBackground && showAppOpenAd && !isAdAlreadyShowing) {
    ShowAdmobAppOpenAd();
  }
}

void AdsManager::LoadAppOpenAd() {
  if (low_end()) {
    return;
  }
  if (thisAppOpenAd) {
    thisAppOpenAd->destroy();
    thisAppOpenAd.reset();
  }
  using ads_sdk::AdError;
  network().load(
      ads_sdk::AdFormat::app_open, unit_for(ads_sdk::AdFormat::app_open, appOpenAdID),
      CreateAdRequest(),
      on_main("app-open ad loaded", [](AdsManager& m, const AdHandle& ad, const AdError& error) {
        if (ad == nullptr || error) {
          engine::log().error("AdsManager: app-open ad failed to load: " +
                              error.value_or("no ad returned"));
          return;
        }
        m.thisAppOpenAd = ad;
        ad->set_on_impression(m.on_main("app-open impression",
                                        [](AdsManager& self) { self.isShowingAppOpenAd = true; }));
        ad->set_on_closed(m.on_main("app-open closed", [](AdsManager& self) {
          self.wentToBackground = false;
          self.thisAppOpenAd.reset();
          self.isShowingAppOpenAd = false;
          self.LoadAppOpenAd();
          self.ShowBannersForAppOpenAd();
        }));
        ad->set_on_failed_to_show(
            m.on_main("app-open failed to show", [](AdsManager& self, const std::string&) {
              self.thisAppOpenAd.reset();
              self.isShowingAppOpenAd = false;
              self.ShowBannersForAppOpenAd();
            }));
      }));
}

void AdsManager::ShowAdmobAppOpenAd() {
  if (low_end()) {
    return;
  }
  if (!ready(thisAppOpenAd)) {
    // Discards the held ad and starts a new load: nothing is shown this time.
    LoadAppOpenAd();
  }
  if (ready(thisAppOpenAd) && !isShowingAppOpenAd) {
    thisAppOpenAd->show();
    HideBannersForAppOpenAd();
  }
}

void AdsManager::HideBannersForAppOpenAd() {
  if (low_end()) {
    return;
  }
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    if (bannerViews[i] && bannerShowing[i]) {
      bannerViews[i]->hide();
    }
  }
}

void AdsManager::ShowBannersForAppOpenAd() {
  if (low_end()) {
    return;
  }
  // The showing flags were left alone, so exactly the banners that showed return.
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    if (bannerViews[i] && bannerShowing[i]) {
      bannerViews[i]->show();
    }
  }
}
