/*
 * Gathers the registrations of the ad and analytics components into one call on a shared registry.
 */
#include "ads/register_types.h"

#include "ads/ads_manager.h"
#include "ads/banner_ads.h"
#include "ads/firebase_custom_script.h"
#include "ads/ump_manager.h"

void register_ads_types(engine::Registry& r) {
  register_ads_manager(r);
  register_ump_manager(r);
  register_banner_ads(r);
  register_firebase_custom_script(r);
}
