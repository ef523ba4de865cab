// Creation, start-up, identifiers, the low-end rule and registration.

#include "ads/ads_manager.h"

#include "ads/ad_handle_traits.h"
#include "ads/start_up_hand_off.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/device/device.h"

namespace {
// Megabytes. low_end() compares with a strict less-than, so a device reporting exactly 2048 is not
// low-end.
constexpr int kMinRamMb = 2048;
}  // namespace

// The first manager claims the static instance, and a later one destroys its own object. That
// later one still runs the rest of this method, which writes only its own fields and leaves the
// surviving manager's start scene alone.
void AdsManager::on_created() {
  if (instance && instance.get() != this) {
    // The start-up scene was entered again: the first manager stays.
    world().destroy(object());
  } else {
    instance = this;
  }
  // Assigned on every creation, so a minRamSize set before this point is overwritten; a value
  // written afterwards takes effect at the next low_end() call, because nothing caches the result.
  minRamSize = kMinRamMb;
  deviceRam = static_cast<float>(world().service<engine::Device>().ram_mb());
  // Recorded now because the manager outlives its scene: later the active scene may be a different
  // one, and hand_off_to_next_scene() needs the original index to tell. With no active scene the
  // field keeps its -1.
  if (const engine::Scene* scene = world().scenes().active_scene()) {
    startScene = scene->build_index();
  }
}

void AdsManager::on_started() {
  // Moved to the survivors here rather than at creation: taking a root out of
  // its scene while the scene is still waking its roots would skip the next one.
  // Nothing can replace the scene between creation and the first frame's start.
  world().scenes().keep_alive(object());
}

// Needs both the switch and too little memory. With the switch on, 1536 MB against a minimum of
// 2048 gives true and 3072 gives false; with the switch off the result is false whatever the
// memory.
bool AdsManager::low_end() const {
  return StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize);
}

// Picks the unit at request time without changing the stored identifiers, so ShowTestAds can be
// switched between loads. The result may be a reference to the configured argument itself, so that
// string must outlive the use of the result; do not keep the reference after passing a temporary.
const std::string& AdsManager::unit_for(ads_sdk::AdFormat format,
                                        const std::string& configured) const {
  return ShowTestAds ? ads_sdk::test_unit(format) : configured;
}

ads_sdk::AdNetwork& AdsManager::network() const {
  return ads_sdk::ad_network(world());
}

// Entry point of the ad start-up, called by UmpManager once consent is settled. Either branch
// leads to the scene hand-off: at once on a low-end device, where the network is not initialised,
// otherwise from the completion callback.
void AdsManager::InitializeAdmob() {
  if (low_end()) {
    hand_off_to_next_scene();
    return;
  }
  // Must come before the network starts, since the loads begun on completion read these
  // identifiers. The completion goes through on_main, so it runs later from the main-thread queue
  // and is dropped if the manager has been destroyed by then.
  checkForAdIds();
  network().initialize(
      on_main("ad network initialised", [](AdsManager& m) { m.OnInitializationComp(); }));
}

// Starts the first loads and then moves on without waiting for the app-open result, which arrives
// through its own callback. The manager survives the scene change, so ads that arrive afterwards
// still find their owner.
void AdsManager::OnInitializationComp() {
  tryToLoadAllInterstitials();
  loadAdmobRewardedInterstitial();
  // DelayInAppOpen() tests the same switch before showing, so with it off no app-open ad is
  // requested here.
  if (showAppOpenAd) {
    LoadAppOpenAd();
  }
  hand_off_to_next_scene();
}

// Works with load_next_scene() to move on once: this check covers a move that has finished, the
// pending-load check there covers one still under way. If the manager started in scene 0 and scene
// 1 is now active, it only logs; if scene 0 is still active, it asks for scene 1.
void AdsManager::hand_off_to_next_scene() {
  // A late completion must not move the app on a second time: once the
  // start-up path has left the manager's own scene, the hand-off is done.
  const engine::Scene* active = world().scenes().active_scene();
  // A missing active scene is let through on purpose of the test order: load_next_scene() handles
  // that case itself and logs the error.
  if (active != nullptr && active->build_index() != startScene) {
    engine::log().debug("AdsManager: the start-up path has already moved on to \"" +
                        active->name() + "\"; no hand-off");
    return;
  }
  start_up::load_next_scene(world(), "AdsManager");
}

// Fills only identifiers that are empty and writes the test unit into the field itself, so the
// replacement lasts for later loads and a second call changes nothing. This is separate from
// ShowTestAds, which overrides configured identifiers too, through unit_for().
void AdsManager::checkForAdIds() {
  using ads_sdk::AdFormat;
  using ads_sdk::test_unit;
  // Only the first banner identifier is filled. The list is tested first because front() on an
  // empty vector is undefined.
  if (!admobBannerIds.empty() && admobBannerIds.front().empty()) {
    admobBannerIds.front() = test_unit(AdFormat::banner);
  }
  // Fills gaps but adds no entries: a list of three with one blank stays three long, and an empty
  // list stays empty.
  for (std::string& id : admobInterstitialIds) {
    if (id.empty()) {
      id = test_unit(AdFormat::interstitial);
    }
  }
  if (admobRewardedInterstitialID.empty()) {
    admobRewardedInterstitialID = test_unit(AdFormat::rewarded_interstitial);
  }
  if (admobRewardedVideoID.empty()) {
    admobRewardedVideoID = test_unit(AdFormat::rewarded);
  }
  if (appOpenAdID.empty()) {
    appOpenAdID = test_unit(AdFormat::app_open);
  }
}

// Publishes the members under string names. Being a friend, it can reach the private ones, such as
// deviceRam. on_app_paused() schedules DelayInAppOpen by name, so keep that spelling the same in
// both places.
void register_ads_manager(engine::Registry& r) {
  using A = AdsManager;
  auto type = r.component<A>("AdsManager");
  // The event is exposed as its listener count, through a getter alone.
  type.static_field("instance", &A::instance).property("onwatchvideo", [](const A& m) {
    return static_cast<int>(m.onwatchvideo.listener_count());
  });
  // Views, loaded flags and showing flags are registered in three separate passes to keep each
  // group together in slot order; one merged loop would interleave them. The index is captured by
  // value because the getters outlive the loop.
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    type.property(banner_slots::kSlots[i].view_field, [i](const A& m) { return m.bannerViews[i]; });
  }
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    type.property(std::string(banner_slots::kSlots[i].view_field) + "Loaded",
                  [i](const A& m) { return m.bannerLoaded[i]; });
  }
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    type.property(std::string(banner_slots::kSlots[i].view_field) + "Showing",
                  [i](const A& m) { return m.bannerShowing[i]; });
  }
  // Handles and run-time flags are registered with state, settings with field. minRamSize counts
  // as a setting even though on_created() assigns it.
  type.state("interstitialAd0", &A::interstitialAd0)
      .state("interstitialAd1", &A::interstitialAd1)
      .state("interstitialAd2", &A::interstitialAd2)
      .state("interstitialAd3", &A::interstitialAd3)
      .state("interstitialAd4", &A::interstitialAd4)
      .state("rewardedInterstitialAD", &A::rewardedInterstitialAD)
      .state("videoAD", &A::videoAD)
      .state("thisAppOpenAd", &A::thisAppOpenAd)
      .field("showAppOpenAd", &A::showAppOpenAd)
      .field("StopShowingAdsOnLowEndDevices", &A::StopShowingAdsOnLowEndDevices)
      .field("admobBannerIds", &A::admobBannerIds)
      .field("admobInterstitialIds", &A::admobInterstitialIds)
      .field("admobRewardedInterstitialID", &A::admobRewardedInterstitialID)
      .field("admobRewardedVideoID", &A::admobRewardedVideoID)
      .field("appOpenAdID", &A::appOpenAdID)
      .field("ShowTestAds", &A::ShowTestAds)
      .field("minRamSize", &A::minRamSize)
      .state("isAdAlreadyShowing", &A::isAdAlreadyShowing)
      .state("deviceRam", &A::deviceRam)
      .state("wentToBackground", &A::wentToBackground)
      .state("bannerInc", &A::bannerInc)
      .state("isShowingAppOpenAd", &A::isShowingAppOpenAd)
      .state("startScene", &A::startScene)
      .handler("InitializeAdmob", &A::InitializeAdmob)
      .handler("LoadAppOpenAd", &A::LoadAppOpenAd)
      .handler("ShowAdmobAppOpenAd", &A::ShowAdmobAppOpenAd)
      .handler("DelayInAppOpen", &A::DelayInAppOpen)
      .handler("showAdMobBannerTop", &A::showAdMobBannerTop)
      .handler("showAdMobBannerBottom", &A::showAdMobBannerBottom)
      .handler("showAdMobBannerTopLeft", &A::showAdMobBannerTopLeft)
      .handler("showAdMobBannerTopRight", &A::showAdMobBannerTopRight)
      .handler("showAdMobBannerBottomLeft", &A::showAdMobBannerBottomLeft)
      .handler("showAdMobBannerBottomRight", &A::showAdMobBannerBottomRight)
      .handler("showAdMobBannerCenter", &A::showAdMobBannerCenter)
      .handler("showAdMobRectangleBannerTop", &A::showAdMobRectangleBannerTop)
      .handler("showAdMobRectangleBannerBottom", &A::showAdMobRectangleBannerBottom)
      .handler("showAdMobRectangleBannerTopLeft", &A::showAdMobRectangleBannerTopLeft)
      .handler("showAdMobRectangleBannerTopRight", &A::showAdMobRectangleBannerTopRight)
      .handler("showAdMobRectangleBannerBottomLeft", &A::showAdMobRectangleBannerBottomLeft)
      .handler("showAdMobRectangleBannerBottomRight", &A::showAdMobRectangleBannerBottomRight)
      .handler("showAdMobRectangleBannerCenter", &A::showAdMobRectangleBannerCenter)
      .handler("showAdmobAdpativeBannerCenter", &A::showAdmobAdpativeBannerCenter)
      .handler("showAdmobAdpativeBannerTop", &A::showAdmobAdpativeBannerTop)
      .handler("showAdmobAdpativeBannerBottom", &A::showAdmobAdpativeBannerBottom)
      .handler("showAdmobAdpativeBannerTopCustomWidth", &A::showAdmobAdpativeBannerTopCustomWidth)
      .handler("showAdmobAdpativeBannerTopLeftCustomWidth",
               &A::showAdmobAdpativeBannerTopLeftCustomWidth)
      .handler("showAdmobAdpativeBannerTopRightCustomWidth",
               &A::showAdmobAdpativeBannerTopRightCustomWidth)
      .handler("showAdmobAdpativeBannerBottomCustomWidth",
               &A::showAdmobAdpativeBannerBottomCustomWidth)
      .handler("showAdmobAdpativeBannerBottomLeftCustomWidth",
               &A::showAdmobAdpativeBannerBottomLeftCustomWidth)
      .handler("showAdmobAdpativeBannerBottomRightCustomWidth",
               &A::showAdmobAdpativeBannerBottomRightCustomWidth)
      .handler("showAdmobSmartBannerTop", &A::showAdmobSmartBannerTop)
      .handler("showAdmobSmartBannerBottom", &A::showAdmobSmartBannerBottom)
      .handler("hideAdmobTopBanner", &A::hideAdmobTopBanner)
      .handler("hideAdmobBottomBanner", &A::hideAdmobBottomBanner)
      .handler("hideAdmobBottomLeftBanner", &A::hideAdmobBottomLeftBanner)
      .handler("hideAdmobBottomRightBanner", &A::hideAdmobBottomRightBanner)
      .handler("hideAdmobCenterBanner", &A::hideAdmobCenterBanner)
      .handler("hideAdmobTopLeftBanner", &A::hideAdmobTopLeftBanner)
      .handler("hideAdmobTopRightBanner", &A::hideAdmobTopRightBanner)
      .handler("hideAllAdmobBanners", &A::hideAllAdmobBanners)
      .handler("showAdmobInterstitial", &A::showAdmobInterstitial)
      .handler("tryToLoadAllInterstitials", &A::tryToLoadAllInterstitials)
      .handler("loadAdMobInterstital0", &A::loadAdMobInterstital0)
      .handler("loadAdMobInterstital1", &A::loadAdMobInterstital1)
      .handler("loadAdMobInterstital2", &A::loadAdMobInterstital2)
      .handler("loadAdMobInterstital3", &A::loadAdMobInterstital3)
      .handler("loadAdMobInterstital4", &A::loadAdMobInterstital4)
      .handler("loadInterstitialAdCustom0", &A::loadInterstitialAdCustom0)
      .handler("loadInterstitialAdCustom1", &A::loadInterstitialAdCustom1)
      .handler("loadInterstitialAdCustom2", &A::loadInterstitialAdCustom2)
      .handler("loadInterstitialAdCustom3", &A::loadInterstitialAdCustom3)
      .handler("loadInterstitialAdCustom4", &A::loadInterstitialAdCustom4)
      .handler("showAdmobInter0", &A::showAdmobInter0)
      .handler("showAdmobInter1", &A::showAdmobInter1)
      .handler("showAdmobInter2", &A::showAdmobInter2)
      .handler("showAdmobInter3", &A::showAdmobInter3)
      .handler("showAdmobInter4", &A::showAdmobInter4)
      .handler("loadAdmobRewardedInterstitial", &A::loadAdmobRewardedInterstitial)
      .handler("checkIfAdmobRewardedInterstitialIsLoaded",
               &A::checkIfAdmobRewardedInterstitialIsLoaded)
      .handler("ShowAdmobRewardedInterstitial", &A::ShowAdmobRewardedInterstitial)
      .handler("LoadVideoAD", &A::LoadVideoAD)
      .handler("CheckIfAdmobRewardedVideoIsReady", &A::CheckIfAdmobRewardedVideoIsReady)
      .handler("ShowAdmobRewardedVideoAd", &A::ShowAdmobRewardedVideoAd)
      .handler("CheckIfAdmobRewardVideoRewardInterIsLoaded",
               &A::CheckIfAdmobRewardVideoRewardInterIsLoaded)
      .handler("ShowAdmobRewardVideoRewardInter", &A::ShowAdmobRewardVideoRewardInter);
}
