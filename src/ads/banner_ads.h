#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Shows the bottom-left medium rectangle and an interstitial while its
/// object is active; hides the bottom-left banners when it goes away.
class BannerAds : public engine::Component {
 public:
  void on_enabled() override;
  void on_disabled() override;
};

void register_banner_ads(engine::Registry& r);
