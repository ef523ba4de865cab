/*
 * Supplies a track without a mixer: the empty node leaves TimelineGraph only its markers to
 * handle.
 */
#include "platform/media/timeline/signal_track.h"

#include "platform/media/timeline/timeline_types.h"

namespace engine {

PlayableNode SignalTrack::create_mixer(std::size_t /*input_count*/) const {
  return {};
}

void register_signal_track() {
  timeline_types().track<SignalTrack>("SignalTrack");
}

}  // namespace engine
