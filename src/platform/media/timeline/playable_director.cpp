/*
 * Plays a timeline: Play() loads the asset into a graph, and each advance() moves the time,
 * evaluates the graph there and then fires the markers passed. Marker handlers can call back into
 * the director, so the code checks after them whether its run still goes on. session_ changes at
 * every start and finish, which reveals a stop followed by a new Play() even though the state
 * reads playing again. A director must be live to be tracked by the TimelineService.
 */
#include "platform/media/timeline/playable_director.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/media/timeline/timeline_graph.h"
#include "platform/media/timeline/timeline_service.h"

namespace engine {

namespace {
// A frame that spans more whole passes of a looping timeline than this runs
// only this many; the rest of the jump is dropped (as physics drops steps).
constexpr int kMaxLoopPassesPerFrame = 8;
}  // namespace

// The graph is not copied, so a copy shares no running timeline and loads its own in Play().
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Component(other),
      asset_(other.asset_),
      bindings_(other.bindings_),
      play_on_awake_(other.play_on_awake_),
      wrap_name_(other.wrap_name_),
      wrap_(other.wrap_) {}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::set_wrap_mode(const std::string& name) {
  if (name == "Hold") {
    wrap_ = WrapMode::hold;
  } else if (name == "Loop") {
    wrap_ = WrapMode::loop;
  } else if (name == "None") {
    wrap_ = WrapMode::none;
  } else {
    throw_field_error("expects \"Hold\", \"Loop\" or \"None\"");
  }
  // Stored only after a name was recognised, so a refused one leaves both the mode and its name as
  // they were.
  wrap_name_ = name;
}

void PlayableDirector::Play() {
  if (state_ == State::playing) {
    return;
  }
  // A paused director keeps its graph and time; only a stopped one goes on to load the asset.
  if (state_ == State::paused) {
    Resume();
    return;
  }
  if (!is_live()) {
    log().debug(describe() + ": Play ignored, the director is not active");
    return;
  }
  auto* service = world().find_service<TimelineService>();
  if (service == nullptr) {
    log().error(describe() + ": cannot play, no timeline service in this run");
    return;
  }
  auto asset = service->load(asset_);
  if (!asset) {
    log().error(describe() + ": cannot play timeline \"" + asset_ + "\"");
    return;
  }
  graph_ = std::make_shared<TimelineGraph>(std::move(asset));
  duration_ = graph_->duration();
  // A time set while stopped is kept as the starting point: 12 on a timeline of 10 seconds starts
  // at 10.
  time_ = std::min(time_, duration_);
  state_ = State::playing;
  first_evaluation_ = true;
  ++session_;
  track_in_service();
}

void PlayableDirector::Pause() {
  if (state_ == State::playing) {
    state_ = State::paused;
  }
}

void PlayableDirector::Resume() {
  if (state_ == State::paused) {
    state_ = State::playing;
    track_in_service();
  }
}

void PlayableDirector::Stop() {
  finish();
}

void PlayableDirector::finish() {
  state_ = State::stopped;
  time_ = 0.0;
  first_evaluation_ = false;
  // Tells an advance() or fire_markers() still on the call stack that its run is over.
  ++session_;
  graph_.reset();
}

std::string PlayableDirector::state_name() const {
  switch (state_) {
    case State::playing:
      return "Playing";
    case State::paused:
      return "Paused";
    case State::stopped:
      break;
  }
  return "Stopped";
}

void PlayableDirector::set_time(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    throw PropertyError("time must be a finite number of seconds, 0 or more");
  }
  // Without a graph the length is not known yet, so Play() does the limiting later.
  time_ = graph_ ? std::min(seconds, graph_->duration()) : seconds;
}

void PlayableDirector::on_enabled() {
  if (!awoken_) {
    awoken_ = true;
    if (play_on_awake_) {
      Play();
    }
  }
  // Covers a director disabled while playing: its state is still playing, so it is tracked again.
  if (state_ == State::playing) {
    track_in_service();
  }
}

void PlayableDirector::track_in_service() {
  if (auto* service = world().find_service<TimelineService>(); service != nullptr && is_live()) {
    service->track(*this);
  }
}

// Fires the markers after `from` up to and including `to`, and those at `from` only on request.
// Going from 1 to 2 skips a marker at 1, which the frame before has fired, and fires one at 2.
void PlayableDirector::fire_markers(const TimelineGraph& graph, double from, double to,
                                    bool include_from) {
  const unsigned session = session_;
  const auto& markers = graph.markers();
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const double t = markers[i].time;
    if (t > to) {
      // Ending here relies on the markers being in order of time.
      break;
    }
    if (t < from || (t == from && !include_from)) {
      continue;
    }
    graph.fire(i, bindings_, *this);
    // A handler may have stopped, restarted or paused this director.
    if (session_ != session || state_ != State::playing || !is_live()) {
      return;
    }
  }
}

void PlayableDirector::advance(double seconds) {
  // Held here: a marker handler may stop this director, which drops graph_.
  const std::shared_ptr<TimelineGraph> graph = graph_;
  if (!graph || state_ != State::playing) {
    return;
  }
  const unsigned session = session_;
  const double duration = graph->duration();
  // The first frame shows the starting time without moving on, and fires the markers lying exactly
  // there, which the later frames would skip.
  if (first_evaluation_) {
    first_evaluation_ = false;
    graph->evaluate(time_, true, bindings_, *this);
    fire_markers(*graph, time_, time_, true);
    return;
  }
  const double from = time_;
  // An infinite or NaN step would wrap a looping timeline to NaN.
  double to = from + (std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0);
  // Landing exactly on the end does not wrap until the next frame. With a duration of 4, a step of
  // 10 from 3 gives 13, then 9, then 5 and 1 after two whole passes; the markers fire over the
  // rest up to 4, twice over 0 to 4, then from 0 to 1.
  if (wrap_ == WrapMode::loop && duration > 0.0 && to > duration) {
    // Each pass over a marker calls it once: the rest of this pass, the
    // whole passes the frame jumps over, then the start of the new pass.
    to -= duration;
    int passes = 0;
    while (to > duration && passes < kMaxLoopPassesPerFrame) {
      to -= duration;
      ++passes;
    }
    if (to > duration) {
      // Reached only past the pass limit; keeps the position within the timeline while the extra
      // passes fire no markers.
      to = std::fmod(to, duration);
    }
    // Time and graph are updated before the markers, so handlers see the new position.
    time_ = to;
    graph->evaluate(to, true, bindings_, *this);
    fire_markers(*graph, from, duration, false);
    for (int p = 0; p < passes && session_ == session && state_ == State::playing; ++p) {
      fire_markers(*graph, 0.0, duration, true);
    }
    if (session_ == session && state_ == State::playing) {
      fire_markers(*graph, 0.0, to, true);
    }
    return;
  }
  // Taken before the limit below. In hold mode the director stays playing at the end, where later
  // frames fire no markers because `from` equals `to`.
  const bool ends = to >= duration;
  to = std::min(to, duration);
  time_ = to;
  graph->evaluate(to, true, bindings_, *this);
  fire_markers(*graph, from, to, false);
  // Without the session test, a run restarted by a handler would be finished here at once.
  if (ends && wrap_ == WrapMode::none && session_ == session && state_ == State::playing) {
    finish();
  }
}

// wrapMode is written through its setter so that the mode follows the name; state and duration
// have no setter.
void register_playable_director(Registry& registry) {
  registry.component<PlayableDirector>("PlayableDirector")
      .shortcut("director")
      .field("asset", &PlayableDirector::asset_)
      .field("bindings", &PlayableDirector::bindings_)
      .field("playOnAwake", &PlayableDirector::play_on_awake_)
      .field("wrapMode", &PlayableDirector::wrap_name_,
             [](PlayableDirector& d, const std::string& v) { d.set_wrap_mode(v); })
      .property("time", &PlayableDirector::time, &PlayableDirector::set_time)
      .property("state", &PlayableDirector::state_name)
      .property("duration", &PlayableDirector::duration)
      .handler("Play", &PlayableDirector::Play)
      .handler("Pause", &PlayableDirector::Pause)
      .handler("Resume", &PlayableDirector::Resume)
      .handler("Stop", &PlayableDirector::Stop);
}

}  // namespace engine
