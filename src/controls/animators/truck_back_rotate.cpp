/*
 * Snaps the door to one of two fixed local angles and swaps the buttons to match. Angles are set,
 * not added, so repeating a call gives the same pose.
 */
#include "controls/animators/truck_back_rotate.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

void TruckBackRotate::UpFun() {
  object().set_local_euler_angles({-3.0f, 0.0f, 0.0f});
  Up_btn->set_active(false);
  Down_btn->set_active(true);
  // Runs on the first raise only; lowering the door does not bring the hints back.
  if (isoff) {
    BackDoor_Arrow->set_active(false);
    Slider_Arrow->set_active(true);
    isoff = false;
  }
}

void TruckBackRotate::DownFun() {
  object().set_local_euler_angles({-78.0f, 0.0f, 0.0f});
  Up_btn->set_active(true);
  Down_btn->set_active(false);
}

// After the first raise this hides the slider's arrow for good as far as this class goes; before
// it, that raise still shows the arrow.
void TruckBackRotate::slidr_Arrow_Off() {
  Slider_Arrow->set_active(false);
}

void register_truck_back_rotate(engine::Registry& r) {
  r.component<TruckBackRotate>("TruckBackRotate")
      .field("Up_btn", &TruckBackRotate::Up_btn)
      .field("Down_btn", &TruckBackRotate::Down_btn)
      .field("BackDoor_Arrow", &TruckBackRotate::BackDoor_Arrow)
      .field("Slider_Arrow", &TruckBackRotate::Slider_Arrow)
      .handler("UpFun", &TruckBackRotate::UpFun)
      .handler("DownFun", &TruckBackRotate::DownFun)
      .handler("slidr_Arrow_Off", &TruckBackRotate::slidr_Arrow_Off)
      .state("isoff", &TruckBackRotate::isoff);
}
