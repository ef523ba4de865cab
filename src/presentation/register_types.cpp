#include "presentation/register_types.h"

#include "presentation/subtitle_track.h"
#include "presentation/type_writer.h"

void register_presentation_types(engine::Registry& r) {
  register_type_writer(r);
  register_subtitle_track();
}
