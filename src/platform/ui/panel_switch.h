#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Object;
class Registry;

/// Opens a panel in place of another and back, for buttons to call: `Open`
/// shows `panel` and hides `covers` (the panel it stands in for), `Close`
/// does the reverse. Either may be unset.
class PanelSwitch : public Component {
 public:
  void open();
  void close();

 private:
  friend void register_panel_switch(Registry& registry);

  Ref<Object> panel_;   // "panel"
  Ref<Object> covers_;  // "covers"
};

void register_panel_switch(Registry& registry);

}  // namespace engine
