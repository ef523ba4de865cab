/*
 * Hooks the timeline feature into the engine's registry: the director component, the built-in
 * track types, and the script-visible `Timeline` globals. The globals are lambdas that capture
 * nothing and look their data up when read, so the two type lists reflect the type table at that
 * moment, not at registration.
 */
#include "platform/media/timeline/register_timeline.h"

#include <string>
#include <vector>

#include "platform/core/registry/global_service.h"
#include "platform/core/registry/registry.h"

#include "platform/media/timeline/activation_track.h"
#include "platform/media/timeline/playable_director.h"
#include "platform/media/timeline/signal_track.h"
#include "platform/media/timeline/timeline_service.h"
#include "platform/media/timeline/timeline_types.h"
#include "platform/media/timeline/transform_track.h"

namespace engine {

void register_timeline_types(Registry& registry) {
  register_playable_director(registry);
  register_activation_track();
  register_transform_track();
  register_signal_track();
  // Track and clip types live in their own table; these globals let the
  // protocol and the schema name them.
  registry.global("Timeline", "trackTypes", [](World&) {
    std::vector<std::string> names;
    for (const auto& type : timeline_types().tracks()) {
      names.push_back(type->name);
    }
    return names;
  });
  registry.global("Timeline", "clipTypes", [](World&) {
    std::vector<std::string> names;
    for (const auto& type : timeline_types().clips()) {
      names.push_back(type->name);
    }
    return names;
  });
  // Unlike the two lists, this one uses the world it is given: the count comes from that world's
  // TimelineService.
  registry.global("Timeline", "playing", [](World& w) {
    return static_cast<int>(
        global_service<TimelineService>(w, "Timeline.playing", "timeline service").playing_count());
  });
}

}  // namespace engine
