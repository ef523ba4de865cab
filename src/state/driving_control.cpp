/*
 * Applies the stored control choice to the scene's selector, then stores the opposite for the next
 * press.
 */
#include "state/driving_control.h"

#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/vehicle/mobile_control_selector.h"
#include "state/progress_keys.h"
#include "state/scene_objects.h"

namespace driving_control {

void switch_control(engine::World& world, const engine::Ref<engine::Object>& controls,
                    std::string_view field) {
  auto& prefs = world.service<engine::Preferences>();
  const int stored = prefs.get_int(progress_keys::ChangeControl);
  engine::Object& canvas = scene_objects::need(controls, field);
  auto* selector = canvas.get_component_in_children<engine::MobileControlSelector>(true);
  // Thrown before anything is stored, so a failed press does not use up a turn.
  if (selector == nullptr) {
    throw engine::MissingReference(canvas.path() + " has no MobileControlSelector");
  }
  selector->select(stored != 0 ? engine::MobileControlSelector::kSteeringWheel
                               : engine::MobileControlSelector::kTouchButtons);
  // A stored 0 selects touch buttons and becomes 1; the next press selects the wheel and stores 0.
  // The saved value therefore names the next control, not the current one.
  prefs.set_int(progress_keys::ChangeControl, stored == 0 ? 1 : 0);
}

}  // namespace driving_control
