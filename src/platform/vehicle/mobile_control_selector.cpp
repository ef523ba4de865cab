/*
 * Holds the chosen steering type and pushes it to the driving controls and to the two objects that
 * show them. Both creation and select() validate the type and then go through apply(), so controls
 * and visible objects change together.
 */
#include "platform/vehicle/mobile_control_selector.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/vehicle/driving_controls.h"

namespace engine {

namespace {
bool known(int type) {
  return type == MobileControlSelector::kTouchButtons ||
         type == MobileControlSelector::kSteeringWheel;
}
}  // namespace

void MobileControlSelector::select(int type) {
  if (!known(type)) {
    log().error(describe() + ": control type " + std::to_string(type) +
                " is neither 0 (touch buttons) nor 2 (steering wheel); kept " +
                std::to_string(control_type_));
    return;
  }
  control_type_ = type;
  apply();
}

void MobileControlSelector::on_created() {
  // The type is also a registered field, so it can hold a value that never passed through
  // select(). A value of 1 becomes 0 here, whereas select(1) keeps the current choice.
  if (!known(control_type_)) {
    log().error(describe() + ": controlType " + std::to_string(control_type_) +
                " is neither 0 (touch buttons) nor 2 (steering wheel); using 0");
    control_type_ = kTouchButtons;
  }
  apply();
}

DrivingControls* MobileControlSelector::controls() const {
  // An explicit reference wins, then the nearest controls on this object or above it; children are
  // searched last.
  if (DrivingControls* chosen = controls_.get()) {
    return chosen;
  }
  // The selector sits inside the controls' object tree, on it or below it.
  for (const Object* at = &object(); at != nullptr; at = at->parent()) {
    if (auto* found = at->get_component<DrivingControls>()) {
      return found;
    }
  }
  return object().get_component_in_children<DrivingControls>(true);
}

void MobileControlSelector::apply() {
  // Each reference is optional: without controls the two objects still switch. The number is
  // passed on as it is, so the constants of both classes must stay equal.
  if (DrivingControls* target = controls()) {
    target->set_control_type(control_type_);
  }
  if (Object* buttons = touch_buttons_.get()) {
    buttons->set_active(control_type_ == kTouchButtons);
  }
  if (Object* wheel = steering_wheel_.get()) {
    wheel->set_active(control_type_ == kSteeringWheel);
  }
}

void register_mobile_control_selector(Registry& registry) {
  registry.component<MobileControlSelector>("MobileControlSelector")
      .field("controlType", &MobileControlSelector::control_type_)
      .field("controls", &MobileControlSelector::controls_)
      .field("touchButtons", &MobileControlSelector::touch_buttons_)
      .field("steeringWheel", &MobileControlSelector::steering_wheel_)
      .handler("SelectControl", &MobileControlSelector::select);
}

}  // namespace engine
