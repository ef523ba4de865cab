#pragma once

#include "platform/ads_sdk/ad_types.h"
#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The consent step of the start-up scene: asks the ad network for the
/// player's consent, shows the consent form when one is required, and then
/// starts the ad manager or, on a consent error, moves on to the next scene.
class UmpManager : public engine::Component {
 public:
  void on_started() override;

  void FuncStart();
  void OnConsentInfoUpdated(const ads_sdk::AdError& error);

 private:
  void OnConsentFormDone(const ads_sdk::AdError& error);
};

void register_ump_manager(engine::Registry& r);
