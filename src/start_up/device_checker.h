#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Chooses the graphics quality from the device's memory when its scene starts.
class DeviceChecker : public engine::Component {
 public:
  void on_started() override;

 private:
  friend void register_device_checker(engine::Registry& r);

  /// MB.
  int Ram = 0;
};

void register_device_checker(engine::Registry& r);
