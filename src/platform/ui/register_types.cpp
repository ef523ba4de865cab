/*
 * Gathers the registration of the seven UI component types, the panel switch included, into one
 * call, so a caller needs only the registry and this header.
 */
#include "platform/ui/register_types.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/quality_control.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {

void register_ui_types(Registry& registry) {
  register_button(registry);
  register_slider(registry);
  register_text(registry);
  register_image(registry);
  register_layout(registry);
  register_quality_control(registry);
  register_panel_switch(registry);
}

}  // namespace engine
