/*
 * Swaps two objects by switching one off and the other on, with the two handlers as mirror images.
 */
#include "platform/ui/panel_switch.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace engine {

namespace {
void show(const Ref<Object>& object, bool shown) {
  if (Object* o = object.get()) {
    o->set_active(shown);
  }
}
}  // namespace

void PanelSwitch::open() {
  // Hiding goes first, so an object set in both fields ends up shown.
  show(covers_, false);
  show(panel_, true);
}

void PanelSwitch::close() {
  show(panel_, false);
  show(covers_, true);
}

void register_panel_switch(Registry& registry) {
  registry.component<PanelSwitch>("PanelSwitch")
      .field("panel", &PanelSwitch::panel_)
      .field("covers", &PanelSwitch::covers_)
      .handler("Open", &PanelSwitch::open)
      .handler("Close", &PanelSwitch::close);
}

}  // namespace engine
