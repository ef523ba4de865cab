/*
 * Asks the interface, media and physics groups in turn and returns the first place found, so the
 * earlier group wins when two know a name. Only the media group gets the cursor.
 */
#include "app/engine_properties.h"

namespace app {

std::optional<Place> engine_component_property(engine::Component& component, std::string_view name,
                                               SegmentCursor& cursor) {
  if (auto place = ui_property(component, name)) {
    return place;
  }
  if (auto place = media_property(component, name, cursor)) {
    return place;
  }
  return physics_property(component, name);
}

}  // namespace app
