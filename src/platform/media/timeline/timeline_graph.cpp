/*
 * Turns a timeline asset into a graph of nodes and runs it. Construction builds a mixer per track
 * with a clip node on each input, and merges the markers of all tracks into one list ordered by
 * time. Evaluation samples each clip, writes the results to the mixer's inputs and then runs the
 * mixer on the bound object. Markers are fired separately, by index into the merged list.
 */
#include "platform/media/timeline/timeline_graph.h"

#include <algorithm>
#include <cmath>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace engine {

namespace {

// An eased edge has ramped down to 0, so holding or looping past it adds nothing; an edge without
// easing keeps full weight.
float edge_weight(double ease) {
  return ease > 0.0 ? 0.0f : 1.0f;
}

}  // namespace

ClipSample sample_clip(const TimelineClip& clip, double time, double timeline_end) {
  ClipSample sample;
  const double end = clip.end();
  if (time < clip.start) {
    if (clip.pre == Extrapolation::hold) {
      sample = {true, edge_weight(clip.ease_in), 0.0};
    }
    return sample;
  }
  // A clip covers its start but not its end, so where two clips without extrapolation meet, only
  // the second is active. The timeline's last moment is the exception: a clip on 2..6 in a 6 s
  // timeline is sampled at 6 with local time 4.
  const bool at_final_end = time == end && end >= timeline_end;
  if (time >= end && !at_final_end) {
    if (clip.post == Extrapolation::hold) {
      sample = {true, edge_weight(clip.ease_out), clip.duration};
    } else if (clip.post == Extrapolation::loop) {
      // Start 2, duration 4 and time 11 give fmod(9, 4) = 1. The reader admits only durations
      // above 0, which keeps the divisor non-zero.
      sample = {true, edge_weight(clip.ease_out), std::fmod(time - clip.start, clip.duration)};
    }
    return sample;
  }
  const double local = time - clip.start;
  double weight = 1.0;
  if (clip.ease_in > 0.0 && local < clip.ease_in) {
    weight = local / clip.ease_in;
  }
  // Start 2, duration 4, ease_out 2: at time 5 one second is left, so the weight is 1 / 2 = 0.5.
  if (clip.ease_out > 0.0 && end - time < clip.ease_out) {
    weight = std::min(weight, (end - time) / clip.ease_out);
  }
  sample = {true, static_cast<float>(std::clamp(weight, 0.0, 1.0)), local};
  return sample;
}

TimelineGraph::TimelineGraph(std::shared_ptr<const TimelineAsset> asset)
    : asset_(std::move(asset)) {
  tracks_.reserve(asset_->tracks.size());
  for (std::size_t t = 0; t < asset_->tracks.size(); ++t) {
    const TrackAsset& source = *asset_->tracks[t];
    Track track;
    track.asset = &source;
    track.callback = "timeline track " + source.name;
    track.mixer = source.create_mixer(source.clips.size());
    track.behaviour = track.mixer.behaviour_as<MixerBehaviour>();
    if (track.mixer.valid()) {
      // A mixer may come back with fewer inputs than clips; every clip gets one.
      if (track.mixer.input_count() < source.clips.size()) {
        track.mixer.set_input_count(source.clips.size());
      }
      for (std::size_t c = 0; c < source.clips.size(); ++c) {
        track.mixer.connect(c, source.clips[c].asset->create_node(), 0.0f);
      }
    }
    for (const SignalMarker& marker : source.markers) {
      // Entries point into the asset, which `asset_` keeps alive. An unknown component leaves a
      // null type, which fire() reports as a missing component.
      markers_.push_back({marker.time, t, &marker, registry().find(marker.component)});
    }
    tracks_.push_back(std::move(track));
  }
  // Stable, so markers at the same time stay in track order.
  std::stable_sort(markers_.begin(), markers_.end(),
                   [](const MarkerEntry& a, const MarkerEntry& b) { return a.time < b.time; });
}

void TimelineGraph::evaluate(double time, bool playing, const std::vector<Ref<Object>>& bindings,
                             const Component& owner) {
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    Track& track = tracks_[t];
    if (track.behaviour == nullptr) {
      continue;
    }
    const auto& clips = track.asset->clips;
    for (std::size_t c = 0; c < clips.size(); ++c) {
      const ClipSample sample = sample_clip(clips[c], time, asset_->duration);
      track.mixer.set_input_weight(c, sample.weight);
      PlayableNode& node = track.mixer.input(c);
      node.set_play_state(playing && sample.active ? PlayState::playing : PlayState::paused);
      node.set_local_time(sample.local_time);
    }
    // Runs after all inputs are set, so the mixer sees one consistent moment. A track past the end
    // of `bindings` gets a null object.
    Object* bound = t < bindings.size() ? bindings[t].get() : nullptr;
    guarded(&owner, track.callback, [&] { track.behaviour->process_frame(track.mixer, bound); });
  }
}

void TimelineGraph::fire(std::size_t index, const std::vector<Ref<Object>>& bindings,
                         const Component& owner) const {
  const MarkerEntry& entry = markers_[index];
  const SignalMarker& marker = *entry.marker;
  Object* bound = entry.track < bindings.size() ? bindings[entry.track].get() : nullptr;
  const auto where = [&] {
    return owner.describe() + ": timeline \"" + asset_->name + "\" track \"" +
           tracks_[entry.track].asset->name + "\": signal " + marker.component + "." +
           marker.handler + " at " + number_text(static_cast<float>(marker.time)) + " s";
  };
  if (bound == nullptr) {
    log().error(where() + ": the track has no bound object");
    return;
  }
  Component* receiver = nullptr;
  if (entry.type != nullptr) {
    for (const auto& component : bound->components()) {
      if (entry.type->matches(*component)) {
        receiver = component.get();
        break;
      }
    }
  }
  if (receiver == nullptr) {
    log().error(where() + ": " + bound->path() + " has no " + marker.component);
    return;
  }
  const HandlerInfo* handler = entry.type->find_handler(marker.handler);
  if (handler == nullptr) {
    log().error(where() + ": no such handler");
    return;
  }
  // A receiver was found, so `entry.type` is not null here. The boundary is the receiver's, not
  // the owner's.
  guarded(receiver, marker.handler, [&] { handler->call(*receiver, marker.argument); });
}

}  // namespace engine
