#include "platform/media/timeline/register_timeline.h"

#include "platform/media/timeline/activation_track.h"
#include "platform/media/timeline/playable_director.h"
#include "platform/media/timeline/signal_track.h"
#include "platform/media/timeline/transform_track.h"

namespace engine {

void register_timeline_types(Registry& registry) {
  register_playable_director(registry);
  register_activation_track();
  register_transform_track();
  register_signal_track();
}

}  // namespace engine
