// The 26 banner slots: show and hide operations and the shared identifier rotation.

#include "ads/ads_manager.h"

using ads_sdk::BannerPosition;
using banner_slots::Id;

// Brings up one slot, either by reusing its loaded view or by requesting a new one. After a new
// request the showing flag is not set here; changeBannerBools() sets it when the load is reported.
void AdsManager::show_slot(Id slot) {
  if (low_end()) {
    return;
  }
  // The slot number indexes this table as well as the view, loaded and showing arrays, so all four
  // must keep the same order.
  const banner_slots::Slot& info = banner_slots::kSlots[slot];
  if (!bannerLoaded[slot]) {
    // Never requested, still loading or failed: a new view and a new request.
    bannerViews[slot] = showAdmobBanner(bannerViews[slot], info.size, info.position);
  } else if (bannerViews[slot]) {
    // A loaded view is shown again without a new request, and so without using up an identifier
    // from the rotation.
    bannerViews[slot]->show();
    bannerShowing[slot] = true;
  }
}

// Destroys the slot's old view, picks an identifier and returns a new view whose load has been
// requested. The caller must store the result in the slot, because changeBannerBools() recognises
// a view only by finding it there.
AdsManager::BannerHandle AdsManager::showAdmobBanner(const BannerHandle& view,
                                                     ads_sdk::BannerSize size,
                                                     ads_sdk::BannerPosition position) {
  if (low_end()) {
    return nullptr;
  }
  // `view` refers to the slot's own handle, which keeps the old object alive until show_slot()
  // assigns the new one.
  if (view) {
    view->destroy();
  }
  // The default when test ads are on, the list is empty or the entry whose turn it is is blank. A
  // pointer is used because a reference could not be switched to a list entry later.
  const std::string* unit = &ads_sdk::test_unit(ads_sdk::AdFormat::banner);
  if (!ShowTestAds) {
    // Every new view, whatever its slot, takes the next identifier of the list.
    const int count = static_cast<int>(admobBannerIds.size());
    // With three identifiers, successive views take entries 0, 1, 2 and then 0 again. With an
    // empty list, 0 < 0 fails and the test unit stays.
    if (bannerInc < count && !admobBannerIds[static_cast<std::size_t>(bannerInc)].empty()) {
      unit = &admobBannerIds[static_cast<std::size_t>(bannerInc)];
    }
    // Advances past a blank entry too, so one gap does not hold up the rotation.
    ++bannerInc;
    // For an empty list the counter goes from 0 to 1 and straight back to 0.
    if (bannerInc >= count) {
      bannerInc = 0;
    }
  }
  BannerHandle created = network().create_banner(*unit, size, position);
  created->load(CreateAdRequest());
  ListenToAdEvents(created);
  return created;
}

// The callbacks identify the view and not a slot number, so the slot is looked up when the event
// arrives and an outdated view cannot alter its successor's flags.
void AdsManager::ListenToAdEvents(const BannerHandle& view) {
  // Weak: the view keeps its listeners, and a replaced view must be able to go.
  std::weak_ptr<ads_sdk::BannerView> weak = view;
  view->set_on_loaded(on_main("banner loaded", [weak](AdsManager& m) {
    // The lock fails once the view is gone, and the event is then dropped.
    if (const auto reported = weak.lock()) {
      m.changeBannerBools(reported.get(), true);
    }
  }));
  // A failure clears both flags, so the next show_slot() makes a fresh view and request.
  view->set_on_load_failed(
      on_main("banner failed to load", [weak](AdsManager& m, const std::string&) {
        if (const auto reported = weak.lock()) {
          m.changeBannerBools(reported.get(), false);
        }
      }));
}

// Sets both flags together: a successful load also counts as showing.
void AdsManager::changeBannerBools(const ads_sdk::BannerView* view, bool state) {
  // A view that has been replaced is in no slot: its late events change nothing.
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    // `view` must not be null, or it would match the first empty slot. Both callers pass a pointer
    // they have just locked.
    if (bannerViews[i].get() == view) {
      bannerLoaded[i] = state;
      bannerShowing[i] = state;
      return;
    }
  }
}

// Goes through the whole table without stopping at the first match, so every slot placed at this
// position is hidden.
void AdsManager::hide_position(BannerPosition position) {
  for (std::size_t i = 0; i < banner_slots::kCount; ++i) {
    if (banner_slots::kSlots[i].position != position) {
      continue;
    }
    // The view and its loaded flag are kept, which lets show_slot() bring the banner back without
    // a new load.
    if (bannerViews[i]) {
      bannerViews[i]->hide();
    }
    // Cleared so that ShowBannersForAppOpenAd() does not bring back a banner that was hidden on
    // purpose.
    bannerShowing[i] = false;
  }
}

// This and the following show methods are argument-free entry points, registered by name as
// handlers; the work is in show_slot().
void AdsManager::showAdMobBannerTop() {
  show_slot(Id::Top);
}
void AdsManager::showAdMobBannerBottom() {
  show_slot(Id::Bottom);
}
void AdsManager::showAdMobBannerTopLeft() {
  show_slot(Id::TopLeft);
}
void AdsManager::showAdMobBannerTopRight() {
  show_slot(Id::TopRight);
}
void AdsManager::showAdMobBannerBottomLeft() {
  show_slot(Id::BottomLeft);
}
void AdsManager::showAdMobBannerBottomRight() {
  show_slot(Id::BottomRight);
}
void AdsManager::showAdMobBannerCenter() {
  show_slot(Id::Center);
}
void AdsManager::showAdMobRectangleBannerTop() {
  show_slot(Id::RectangleTop);
}
void AdsManager::showAdMobRectangleBannerBottom() {
  show_slot(Id::RectangleBottom);
}
void AdsManager::showAdMobRectangleBannerTopLeft() {
  show_slot(Id::RectangleTopLeft);
}
void AdsManager::showAdMobRectangleBannerTopRight() {
  show_slot(Id::RectangleTopRight);
}
void AdsManager::showAdMobRectangleBannerBottomLeft() {
  show_slot(Id::RectangleBottomLeft);
}
void AdsManager::showAdMobRectangleBannerBottomRight() {
  show_slot(Id::RectangleBottomRight);
}
void AdsManager::showAdMobRectangleBannerCenter() {
  show_slot(Id::RectangleCenter);
}
void AdsManager::showAdmobAdpativeBannerCenter() {
  show_slot(Id::FullAdaptiveCentre);
}
void AdsManager::showAdmobAdpativeBannerTop() {
  show_slot(Id::FullAdaptiveTop);
}
void AdsManager::showAdmobAdpativeBannerBottom() {
  show_slot(Id::FullAdaptiveBottom);
}
void AdsManager::showAdmobAdpativeBannerTopCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveTop);
}
void AdsManager::showAdmobAdpativeBannerTopLeftCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveTopLeft);
}
void AdsManager::showAdmobAdpativeBannerTopRightCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveTopRight);
}
void AdsManager::showAdmobAdpativeBannerBottomCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveBottom);
}
void AdsManager::showAdmobAdpativeBannerBottomLeftCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveBottomLeft);
}
void AdsManager::showAdmobAdpativeBannerBottomRightCustomWidth() {
  show_slot(Id::CustomWidthAdaptiveBottomRight);
}
void AdsManager::showAdmobSmartBannerTop() {
  show_slot(Id::SmartTop);
}
void AdsManager::showAdmobSmartBannerBottom() {
  show_slot(Id::SmartBottom);
}

// The hide methods go by position where the show methods go by slot, so one call can hide several
// banners.
void AdsManager::hideAdmobTopBanner() {
  hide_position(BannerPosition::top);
}
void AdsManager::hideAdmobBottomBanner() {
  hide_position(BannerPosition::bottom);
}
void AdsManager::hideAdmobBottomLeftBanner() {
  hide_position(BannerPosition::bottom_left);
}
void AdsManager::hideAdmobBottomRightBanner() {
  hide_position(BannerPosition::bottom_right);
}
void AdsManager::hideAdmobCenterBanner() {
  hide_position(BannerPosition::center);
}
void AdsManager::hideAdmobTopLeftBanner() {
  hide_position(BannerPosition::top_left);
}
void AdsManager::hideAdmobTopRightBanner() {
  hide_position(BannerPosition::top_right);
}

// Reaches only slots at the seven positions listed, so a slot at a new position would need its own
// call here.
void AdsManager::hideAllAdmobBanners() {
  hideAdmobTopBanner();
  hideAdmobBottomBanner();
  hideAdmobBottomLeftBanner();
  hideAdmobBottomRightBanner();
  hideAdmobCenterBanner();
  hideAdmobTopLeftBanner();
  hideAdmobTopRightBanner();
}
