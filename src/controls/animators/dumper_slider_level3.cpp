/*
 * Copies the slider's value into the body's local x angle each frame, holding the y and z angles
 * at zero.
 */
#include "controls/animators/dumper_slider_level3.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void DumperSlider_level3::on_frame() {
  const float value = mySlider->value();
  // Tested every frame, so a pointer shown again is hidden again while the slider stays there.
  if (value <= -1.0f) {
    engine::log().debug("123456789");
    slidr_finger->set_active(false);
  }
  temp = value;
  dumper->set_local_euler_angles({temp, 0.0f, 0.0f});
}

void register_dumper_slider_level3(engine::Registry& r) {
  r.component<DumperSlider_level3>("DumperSlider_level3")
      .field("mySlider", &DumperSlider_level3::mySlider)
      .field("dumper", &DumperSlider_level3::dumper)
      .field("temp", &DumperSlider_level3::temp)
      .field("slidr_finger", &DumperSlider_level3::slidr_finger);
}
