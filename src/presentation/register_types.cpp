#include "presentation/register_types.h"

#include "platform/core/registry/registry.h"
#include "presentation/subtitle_track.h"
#include "presentation/type_writer.h"

void register_presentation_types(engine::Registry& r) {
  // Once per process, whoever calls first (the app's registration or a test).
  if (r.find("TypeWriter") != nullptr) {
    return;
  }
  register_type_writer(r);
  register_subtitle_track();
}
