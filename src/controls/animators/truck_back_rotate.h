#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// The truck's back door with two fixed poses, each set by its own button;
/// the first raise hands the hint arrow over from the door to the slider.
class TruckBackRotate : public engine::Component {
 public:
  /// The two pose buttons; only the one for the other pose shows.
  engine::Ref<engine::Object> Up_btn;
  engine::Ref<engine::Object> Down_btn;
  /// Hint arrows.
  engine::Ref<engine::Object> BackDoor_Arrow;
  engine::Ref<engine::Object> Slider_Arrow;

  void UpFun();
  void DownFun();
  void slidr_Arrow_Off();

  /// True until the first raise has handed the arrows over.
  bool arrows_pending() const { return isoff; }

 private:
  friend void register_truck_back_rotate(engine::Registry& r);
  bool isoff = true;
};

void register_truck_back_rotate(engine::Registry& r);
