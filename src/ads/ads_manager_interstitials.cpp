// The five interstitial slots, loaded one after another and shown first-ready-first.

#include "ads/ads_manager.h"

#include <array>

namespace {

// Delayed-call name and delay of each slot's load in tryToLoadAllInterstitials.
struct SlotLoad {
  // Passed to call_later(), so it must match the name under which the method is registered.
  const char* routine;
  // Counted from the scheduling call; the half-second steps keep the five requests from going out
  // together.
  float delay_seconds;
};
// Must have five full entries: a missing one would still compile and leave a null routine name.
constexpr std::array<SlotLoad, AdsManager::kInterstitialSlots> kSlotLoads = {{
    {"loadAdMobInterstital0", 0.5f},
    {"loadAdMobInterstital1", 1.0f},
    {"loadAdMobInterstital2", 1.5f},
    {"loadAdMobInterstital3", 2.0f},
    {"loadAdMobInterstital4", 2.5f},
}};

}  // namespace

// Maps a slot number to its separate member. The result is a reference to that member, so
// assigning or resetting it changes the slot. at() throws for a slot of 5 or more.
AdsManager::AdHandle& AdsManager::interstitial(std::size_t slot) {
  static constexpr std::array<AdHandle AdsManager::*, kInterstitialSlots> kFields = {
      &AdsManager::interstitialAd0, &AdsManager::interstitialAd1, &AdsManager::interstitialAd2,
      &AdsManager::interstitialAd3, &AdsManager::interstitialAd4};
  return this->*kFields.at(slot);
}

void AdsManager::load_interstitial(std::size_t slot) {
  if (low_end()) {
    return;
  }
  AdHandle& held = interstitial(slot);
  if (held) {
    // A ready ad is discarded too.
    held->destroy();
    // Emptied before the request, so the slot counts as not ready while the new ad loads.
    held.reset();
  }
  // Test mode ignores the identifier list, so all five slots load even if it is short.
  if (ShowTestAds) {
    load_interstitial_custom(slot, ads_sdk::test_unit(ads_sdk::AdFormat::interstitial));
    return;
  }
  // With two identifiers, slots 0 and 1 load and slots 2 to 4 stay empty.
  if (admobInterstitialIds.size() > slot) {
    load_interstitial_custom(slot, admobInterstitialIds[slot]);
  }
}

// Leaves the slot's current ad in place until the new one has arrived.
void AdsManager::load_interstitial_custom(std::size_t slot, const std::string& ad_unit) {
  network().load(ads_sdk::AdFormat::interstitial, ad_unit, CreateAdRequest(),
                 on_main("interstitial loaded",
                         [slot](AdsManager& m, const AdHandle& ad, const ads_sdk::AdError& error) {
                           // A failed load leaves the slot empty until the next load.
                           if (ad == nullptr || error) {
                             return;
                           }
                           m.interstitial(slot) = ad;
                           m.RegisterInterEvents(slot, ad);
                         }));
}

void AdsManager::RegisterInterEvents(std::size_t slot, const AdHandle& ad) {
  // While this is set, DelayInAppOpen() shows no app-open ad over the interstitial.
  ad->set_on_impression(
      on_main("interstitial impression", [](AdsManager& m) { m.isAdAlreadyShowing = true; }));
  ad->set_on_closed(on_main("interstitial closed", [slot](AdsManager& m) {
    // Cleared so that coming back from the ad is not taken for a return to the game, which would
    // bring up an app-open ad.
    m.wentToBackground = false;
    m.load_interstitial(slot);
    m.isAdAlreadyShowing = false;
  }));
}

// Returns false when nothing was shown, which lets showAdmobInterstitial() try the next slot.
bool AdsManager::show_interstitial(std::size_t slot) {
  const AdHandle& ad = interstitial(slot);
  if (!ready(ad)) {
    return false;
  }
  ad->show();
  // Schedules loads for all five slots, not just the one used.
  tryToLoadAllInterstitials();
  return true;
}

void AdsManager::tryToLoadAllInterstitials() {
  // Pending loads are not cancelled: each load discards what its slot holds then.
  for (const SlotLoad& load : kSlotLoads) {
    call_later(load.routine, load.delay_seconds);
  }
}

// If slots 0 and 1 are not ready and slot 2 is, slot 2 is shown and the rest are not tried.
void AdsManager::showAdmobInterstitial() {
  if (low_end()) {
    return;
  }
  for (std::size_t slot = 0; slot < kInterstitialSlots; ++slot) {
    if (show_interstitial(slot)) {
      return;
    }
  }
  // Reached only when no slot was ready; a successful show has already scheduled the loads.
  tryToLoadAllInterstitials();
}

// The five numbered loads are the targets of the delayed calls in kSlotLoads.
void AdsManager::loadAdMobInterstital0() {
  load_interstitial(0);
}
void AdsManager::loadAdMobInterstital1() {
  load_interstitial(1);
}
void AdsManager::loadAdMobInterstital2() {
  load_interstitial(2);
}
void AdsManager::loadAdMobInterstital3() {
  load_interstitial(3);
}
void AdsManager::loadAdMobInterstital4() {
  load_interstitial(4);
}
// The custom loads use the given unit as it is, ignoring both ShowTestAds and the configured list.
void AdsManager::loadInterstitialAdCustom0(std::string adUnit) {
  load_interstitial_custom(0, adUnit);
}
void AdsManager::loadInterstitialAdCustom1(std::string adUnit) {
  load_interstitial_custom(1, adUnit);
}
void AdsManager::loadInterstitialAdCustom2(std::string adUnit) {
  load_interstitial_custom(2, adUnit);
}
void AdsManager::loadInterstitialAdCustom3(std::string adUnit) {
  load_interstitial_custom(3, adUnit);
}
void AdsManager::loadInterstitialAdCustom4(std::string adUnit) {
  load_interstitial_custom(4, adUnit);
}
// Tries this one slot only; a false result schedules no load.
bool AdsManager::showAdmobInter0() {
  return show_interstitial(0);
}
bool AdsManager::showAdmobInter1() {
  return show_interstitial(1);
}
bool AdsManager::showAdmobInter2() {
  return show_interstitial(2);
}
bool AdsManager::showAdmobInter3() {
  return show_interstitial(3);
}
bool AdsManager::showAdmobInter4() {
  return show_interstitial(4);
}
