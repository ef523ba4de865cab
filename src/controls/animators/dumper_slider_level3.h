#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/slider.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Tilts the dumper body to the slider's value, in degrees about its x axis,
/// every frame; once the slider is pulled to -1 or below the hint pointer goes.
class DumperSlider_level3 : public engine::Component {
 public:
  engine::Ref<engine::Slider> mySlider;
  /// The body that tilts.
  engine::Ref<engine::Object> dumper;
  /// The last slider value applied, degrees.
  float temp = 0.0f;
  /// The hint pointer on the slider.
  engine::Ref<engine::Object> slidr_finger;

  void on_frame() override;
};

void register_dumper_slider_level3(engine::Registry& r);
