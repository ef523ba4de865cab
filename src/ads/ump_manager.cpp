/*
 * Runs the consent steps as a chain: a short delay, the information update, the form, then the ad
 * manager's start. Network answers return through the main-thread queue and are dropped if the
 * component is gone. An error in either consent step loads the next scene without starting ads;
 * after success that move is left to InitializeAdmob().
 */
#include "ads/ump_manager.h"

#include "ads/ads_manager.h"
#include "ads/main_thread_callback.h"
#include "ads/start_up_hand_off.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace {
constexpr float kConsentDelaySeconds = 0.25f;
}  // namespace

void UmpManager::on_started() {
  // The name must match the handler registered at the end of the file.
  call_later("FuncStart", kConsentDelaySeconds);
}

void UmpManager::FuncStart() {
  ads_sdk::ConsentRequest request;
  request.under_age_of_consent = false;
  ads_sdk::ad_network(world()).update_consent_info(
      request, ads_glue::on_main_thread(*this, "consent information updated",
                                        [](UmpManager& self, const ads_sdk::AdError& error) {
                                          self.OnConsentInfoUpdated(error);
                                        }));
}

void UmpManager::OnConsentInfoUpdated(const ads_sdk::AdError& error) {
  // An AdError holds text only on failure, so it is dereferenced only inside this branch.
  if (error) {
    // Without consent information the ad manager is not started in this run.
    start_up::load_next_scene(world(), "UmpManager");
    engine::log().error("UmpManager: consent information update failed: " + *error);
    return;
  }
  ads_sdk::ad_network(world()).load_and_show_consent_form_if_required(ads_glue::on_main_thread(
      *this, "consent form done", [](UmpManager& self, const ads_sdk::AdError& form_error) {
        self.OnConsentFormDone(form_error);
      }));
}

void UmpManager::OnConsentFormDone(const ads_sdk::AdError& error) {
  if (error) {
    engine::log().error("UmpManager: consent form failed: " + *error);
    start_up::load_next_scene(world(), "UmpManager");
    return;
  }
  // The instance is tested before use because the manager may not exist.
  if (ads_sdk::ad_network(world()).can_request_ads() && AdsManager::instance) {
    AdsManager::instance->InitializeAdmob();
  }
}

void register_ump_manager(engine::Registry& r) {
  r.component<UmpManager>("UmpManager").handler("FuncStart", &UmpManager::FuncStart);
}
