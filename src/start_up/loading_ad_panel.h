#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Keeps the two top corner banners off the screen while its panel is shown.
class LoadingAdPanel : public engine::Component {
 public:
  void on_enabled() override;
  void on_disabled() override;
};

void register_loading_ad_panel(engine::Registry& r);
