/*
 * Makes subtitle tracks and clips known to the timeline and builds the node that mixes a track's
 * clips.
 */
#include "presentation/subtitle_track.h"

#include <memory>

#include "platform/media/timeline/timeline_types.h"
#include "presentation/subtitle_data.h"
#include "presentation/subtitle_mixer.h"

engine::PlayableNode SubtitleTrack::create_mixer(std::size_t input_count) const {
  // The node takes over the mixer through the unique_ptr.
  engine::PlayableNode mixer(std::make_unique<SubtitleMixer>());
  mixer.set_input_count(input_count);
  return mixer;
}

void register_subtitle_track() {
  engine::TimelineTypes& types = engine::timeline_types();
  // The accessors return references into the clip's nested behaviour, so a write through them
  // changes the clip itself.
  types.clip<SubtitleData>("SubtitleData")
      .behaviour("subtitleData", "SubtitleDataPlayable")
      .field("subtitleData.text",
             [](SubtitleData& d) -> std::string& { return d.subtitleData.text; })
      .field("subtitleData.color",
             [](SubtitleData& d) -> engine::Color& { return d.subtitleData.color; });
  types.track<SubtitleTrack>("SubtitleTrack").accepts("SubtitleData").mixer("SubtitleMixer");
}
