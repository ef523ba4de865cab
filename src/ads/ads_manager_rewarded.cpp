// The rewarded interstitial and the rewarded video; a granted reward raises onwatchvideo.

#include "ads/ads_manager.h"

namespace {
// Wait before the rewarded interstitial is requested again when neither ad was ready.
constexpr float kRewardedInterstitialRetrySeconds = 1.0f;
}  // namespace

// Shared by both loaders: field picks the handle to fill, and reload is the loader to run again
// once the ad closes. The old ad is destroyed before the request goes out, so the handle stays
// empty until a load succeeds.
void AdsManager::load_rewarded(AdHandle AdsManager::*field, ads_sdk::AdFormat format,
                               const std::string& configured, void (AdsManager::*reload)()) {
  if (low_end()) {
    return;
  }
  AdHandle& held = this->*field;
  if (held) {
    held->destroy();
    held.reset();
  }
  network().load(format, unit_for(format, configured), CreateAdRequest(),
                 on_main("rewarded ad loaded", [field, reload](AdsManager& m, const AdHandle& ad,
                                                               const ads_sdk::AdError& error) {
                   // A failed load leaves the handle empty and schedules no retry here; a later
                   // load or show call asks again.
                   if (ad == nullptr || error) {
                     return;
                   }
                   m.*field = ad;
                   ad->set_on_impression(m.on_main("rewarded impression", [](AdsManager& self) {
                     self.isAdAlreadyShowing = true;
                   }));
                   // Closing clears both flags and requests a replacement, which first destroys
                   // the ad just closed.
                   ad->set_on_closed(m.on_main("rewarded closed", [reload](AdsManager& self) {
                     self.wentToBackground = false;
                     self.isAdAlreadyShowing = false;
                     (self.*reload)();
                   }));
                 }));
}

void AdsManager::show_rewarded(const AdHandle& ad) {
  // The reward's type and amount are not used.
  ad->show(on_main("reward earned",
                   [](AdsManager& m, const std::string&, int) { m.onwatchvideo.invoke(); }));
}

void AdsManager::loadAdmobRewardedInterstitial() {
  load_rewarded(&AdsManager::rewardedInterstitialAD, ads_sdk::AdFormat::rewarded_interstitial,
                admobRewardedInterstitialID, &AdsManager::loadAdmobRewardedInterstitial);
}

bool AdsManager::checkIfAdmobRewardedInterstitialIsLoaded() {
  return !low_end() && ready(rewardedInterstitialAD);
}

// When the ad is not ready this only starts a load and shows nothing, so the caller has to ask
// again later.
void AdsManager::ShowAdmobRewardedInterstitial() {
  if (low_end()) {
    return;
  }
  if (!ready(rewardedInterstitialAD)) {
    loadAdmobRewardedInterstitial();
    return;
  }
  show_rewarded(rewardedInterstitialAD);
}

void AdsManager::LoadVideoAD() {
  load_rewarded(&AdsManager::videoAD, ads_sdk::AdFormat::rewarded, admobRewardedVideoID,
                &AdsManager::LoadVideoAD);
}

// More than a query: a held ad that is no longer ready gets replaced. LoadVideoAD empties the
// handle, so polling again while the request is pending returns at the first test and starts no
// second one.
bool AdsManager::CheckIfAdmobRewardedVideoIsReady() {
  if (low_end() || !videoAD) {
    return false;
  }
  if (ready(videoAD)) {
    return true;
  }
  // Held but no longer showable (expired): start a fresh one.
  LoadVideoAD();
  return false;
}

void AdsManager::ShowAdmobRewardedVideoAd() {
  if (low_end()) {
    return;
  }
  if (!ready(videoAD)) {
    LoadVideoAD();
    return;
  }
  show_rewarded(videoAD);
}

// Tests videoAD directly, so unlike CheckIfAdmobRewardedVideoIsReady it starts no load.
bool AdsManager::CheckIfAdmobRewardVideoRewardInterIsLoaded() {
  if (low_end()) {
    return false;
  }
  return ready(videoAD) || checkIfAdmobRewardedInterstitialIsLoaded();
}

void AdsManager::ShowAdmobRewardVideoRewardInter() {
  if (low_end()) {
    return;
  }
  if (ready(videoAD)) {
    ShowAdmobRewardedVideoAd();
  } else if (ready(rewardedInterstitialAD)) {
    ShowAdmobRewardedInterstitial();
    // The video was not ready in this branch, so it is requested for next time.
    LoadVideoAD();
  } else {
    LoadVideoAD();
    call_later("loadAdmobRewardedInterstitial", kRewardedInterstitialRetrySeconds);
  }
}
