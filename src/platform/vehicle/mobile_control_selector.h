#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class DrivingControls;
class Object;
class Registry;

/// Chooses how the on-screen driving controls steer: 0 touch buttons, 2
/// steering wheel. Shows the chosen control's object and hides the other.
/// Works whether or not its object is shown.
class MobileControlSelector : public Component {
 public:
  static constexpr int kTouchButtons = 0;
  static constexpr int kSteeringWheel = 2;

  /// 0 or 2; any other value gives an error line and changes nothing.
  void select(int type);
  int selected() const { return control_type_; }

  void on_created() override;

 private:
  friend void register_mobile_control_selector(Registry& registry);

  void apply();
  DrivingControls* controls() const;

  int control_type_ = kTouchButtons;  // "controlType"
  Ref<DrivingControls> controls_;     // "controls"; empty: the controls it sits in
  Ref<Object> touch_buttons_;         // "touchButtons"
  Ref<Object> steering_wheel_;        // "steeringWheel"
};

void register_mobile_control_selector(Registry& registry);

}  // namespace engine
