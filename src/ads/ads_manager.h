#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/banner_slots.h"
#include "ads/main_thread_callback.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/world/world.h"

namespace engine {
class Registry;
}

/// The one long-lived ad manager: starts the ad network, keeps the banner
/// slots, the five interstitial slots, both rewarded formats and the app-open
/// ad, and hands the start-up path on to the next scene. Survives scene loads.
/// Every callback of the network is handled on the main thread.
class AdsManager : public engine::Component {
 public:
  using BannerHandle = std::shared_ptr<ads_sdk::BannerView>;
  using AdHandle = std::shared_ptr<ads_sdk::FullScreenAd>;
  static constexpr std::size_t kInterstitialSlots = 5;

  /// The one live manager; callers test it before every call.
  static inline engine::Ref<AdsManager> instance;
  /// The reward event, raised once when a rewarded ad grants its reward.
  engine::Event<> onwatchvideo;

  // The 26 banner slots (see banner_slots.h): views, then loaded flags, then
  // showing flags, each in slot order. Registered under their slot names
  // ("bannerViewTop", "bannerViewTopLoaded", "bannerViewTopShowing", ...).
  std::array<BannerHandle, banner_slots::kCount> bannerViews;
  std::array<bool, banner_slots::kCount> bannerLoaded{};
  std::array<bool, banner_slots::kCount> bannerShowing{};

  AdHandle interstitialAd0;
  AdHandle interstitialAd1;
  AdHandle interstitialAd2;
  AdHandle interstitialAd3;
  AdHandle interstitialAd4;
  AdHandle rewardedInterstitialAD;
  AdHandle videoAD;
  AdHandle thisAppOpenAd;
  bool showAppOpenAd = false;
  bool StopShowingAdsOnLowEndDevices = false;
  std::vector<std::string> admobBannerIds;
  std::vector<std::string> admobInterstitialIds;
  std::string admobRewardedInterstitialID;
  std::string admobRewardedVideoID;
  std::string appOpenAdID;
  bool ShowTestAds = false;
  /// MB.
  int minRamSize = 0;

 private:
  bool isAdAlreadyShowing = false;
  /// MB.
  float deviceRam = 0.0f;
  bool wentToBackground = false;
  int bannerInc = 0;
  bool isShowingAppOpenAd = false;
  // The build index the manager started in: the start-up scene it hands on from.
  int startScene = -1;

 public:
  void on_created() override;
  void on_started() override;
  void on_app_paused(bool paused) override;

  // Start-up and app-open ads.
  void InitializeAdmob();
  void LoadAppOpenAd();
  void ShowAdmobAppOpenAd();
  void DelayInAppOpen();

  // Banners: the 25 show operations, the 7 hide operations.
  void showAdMobBannerTop();
  void showAdMobBannerBottom();
  void showAdMobBannerTopLeft();
  void showAdMobBannerTopRight();
  void showAdMobBannerBottomLeft();
  void showAdMobBannerBottomRight();
  void showAdMobBannerCenter();
  void showAdMobRectangleBannerTop();
  void showAdMobRectangleBannerBottom();
  void showAdMobRectangleBannerTopLeft();
  void showAdMobRectangleBannerTopRight();
  void showAdMobRectangleBannerBottomLeft();
  void showAdMobRectangleBannerBottomRight();
  void showAdMobRectangleBannerCenter();
  void showAdmobAdpativeBannerCenter();
  void showAdmobAdpativeBannerTop();
  void showAdmobAdpativeBannerBottom();
  void showAdmobAdpativeBannerTopCustomWidth();
  void showAdmobAdpativeBannerTopLeftCustomWidth();
  void showAdmobAdpativeBannerTopRightCustomWidth();
  void showAdmobAdpativeBannerBottomCustomWidth();
  void showAdmobAdpativeBannerBottomLeftCustomWidth();
  void showAdmobAdpativeBannerBottomRightCustomWidth();
  void showAdmobSmartBannerTop();
  void showAdmobSmartBannerBottom();
  void hideAdmobTopBanner();
  void hideAdmobBottomBanner();
  void hideAdmobBottomLeftBanner();
  void hideAdmobBottomRightBanner();
  void hideAdmobCenterBanner();
  void hideAdmobTopLeftBanner();
  void hideAdmobTopRightBanner();
  void hideAllAdmobBanners();

  // Interstitials.
  void showAdmobInterstitial();
  void tryToLoadAllInterstitials();
  void loadAdMobInterstital0();
  void loadAdMobInterstital1();
  void loadAdMobInterstital2();
  void loadAdMobInterstital3();
  void loadAdMobInterstital4();
  void loadInterstitialAdCustom0(std::string adUnit);
  void loadInterstitialAdCustom1(std::string adUnit);
  void loadInterstitialAdCustom2(std::string adUnit);
  void loadInterstitialAdCustom3(std::string adUnit);
  void loadInterstitialAdCustom4(std::string adUnit);
  bool showAdmobInter0();
  bool showAdmobInter1();
  bool showAdmobInter2();
  bool showAdmobInter3();
  bool showAdmobInter4();

  // Rewarded formats.
  void loadAdmobRewardedInterstitial();
  bool checkIfAdmobRewardedInterstitialIsLoaded();
  void ShowAdmobRewardedInterstitial();
  void LoadVideoAD();
  bool CheckIfAdmobRewardedVideoIsReady();
  void ShowAdmobRewardedVideoAd();
  bool CheckIfAdmobRewardVideoRewardInterIsLoaded();
  void ShowAdmobRewardVideoRewardInter();

 private:
  friend void register_ads_manager(engine::Registry& r);

  // Internal operations.
  void checkForAdIds();
  void OnInitializationComp();
  static ads_sdk::AdRequest CreateAdRequest() { return {}; }
  void HideBannersForAppOpenAd();
  void ShowBannersForAppOpenAd();
  BannerHandle showAdmobBanner(const BannerHandle& view, ads_sdk::BannerSize size,
                               ads_sdk::BannerPosition position);
  void ListenToAdEvents(const BannerHandle& view);
  void changeBannerBools(const ads_sdk::BannerView* view, bool state);
  void RegisterInterEvents(std::size_t slot, const AdHandle& ad);

  // Shared by the numbered members.
  bool low_end() const;
  const std::string& unit_for(ads_sdk::AdFormat format, const std::string& configured) const;
  void show_slot(banner_slots::Id slot);
  void hide_position(ads_sdk::BannerPosition position);
  AdHandle& interstitial(std::size_t slot);
  void load_interstitial(std::size_t slot);
  void load_interstitial_custom(std::size_t slot, const std::string& ad_unit);
  bool show_interstitial(std::size_t slot);
  static bool ready(const AdHandle& ad) { return ad != nullptr && ad->can_show(); }
  void load_rewarded(AdHandle AdsManager::*field, ads_sdk::AdFormat format,
                     const std::string& configured, void (AdsManager::*reload)());
  void show_rewarded(const AdHandle& ad);
  void hand_off_to_next_scene();
  ads_sdk::AdNetwork& network() const;

  /// A network callback that runs `handler(*this, args...)` on the main thread.
  template <class Handler>
  auto on_main(const char* what, Handler handler) {
    return ads_glue::on_main_thread(*this, what, std::move(handler));
  }
};

void register_ads_manager(engine::Registry& r);
