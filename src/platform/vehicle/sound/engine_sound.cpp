/*
 * Mixes an engine's sound from looping layers and one-shot clips. Each frame it finds the vehicle,
 * decides whether the engine is manned, and moves a fade and a load value towards their goals;
 * these two and the speed then set the volume and pitch of the idle and load layers. Other code
 * may report extra load through add_part_load, which counts for one on_frame only. Starting and
 * stopping clips happens on changes of the manned state, except for the fading layers and the
 * reverse beeper.
 */
#include "platform/vehicle/sound/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/scene_search.h"
#include "platform/vehicle/vehicle.h"

namespace engine {

namespace {

// Seconds the layers take to come up after the start-up clip begins, and to
// die away under the shut-down clip.
constexpr float kStartSeconds = 0.8f;
constexpr float kStopSeconds = 0.6f;
// How fast the load follows the throttle, per second: the engine takes a
// moment to answer the pedal.
constexpr float kLoadRise = 3.0f;
constexpr float kLoadFall = 2.0f;
// Seconds between looks for the driving controls while there are none.
constexpr float kSearchEvery = 0.5f;
// Even at idle the load layer is faintly there, so the two blend.
constexpr float kLoadFloor = 0.08f;

void play_if(AudioSource* source) {
  if (source != nullptr && source->is_live()) {
    source->play();
  }
}

void start_loop(AudioSource* source) {
  // A loop that is still fading out when the engine is manned again carries on instead of
  // restarting.
  if (source != nullptr && source->is_live() && !source->is_playing()) {
    source->play();
  }
}

void stop_loop(AudioSource* source) {
  if (source != nullptr && source->is_playing()) {
    source->stop();
  }
}

}  // namespace

void EngineSound::add_part_load(float share) {
  if (std::isfinite(share)) {
    // The largest share wins and shares do not add up: 0.3 and 0.5 give 0.5.
    part_load_ = std::max(part_load_, std::clamp(share, 0.0f, 1.0f));
  }
}

Vehicle* EngineSound::find_vehicle() {
  return chosen_or_up(vehicle_, object());
}

bool EngineSound::is_manned(Vehicle* vehicle) {
  // An active panel counts as manned even without a vehicle. Otherwise the vehicle must be live
  // and either driven by its autopilot or be the one the driving controls found in the scene point
  // to.
  if (Object* panel = controls_.get(); panel != nullptr && panel->active_in_hierarchy()) {
    return true;
  }
  if (vehicle == nullptr || !vehicle->is_live()) {
    return false;
  }
  if (const auto* pilot = vehicle->object().get_component<Autopilot>();
      pilot != nullptr && pilot->is_live() && pilot->state() == AutopilotState::driving) {
    return true;
  }
  DrivingControls* controls = controls_found_.get();
  if ((controls == nullptr || !controls->is_live()) && since_search_ >= kSearchEvery) {
    // A scene without live driving controls is not searched every frame.
    since_search_ = 0.0f;
    controls = find_first_in_scenes<DrivingControls>(world());
    controls_found_ =
        controls != nullptr ? Ref<DrivingControls>(*controls) : Ref<DrivingControls>();
  }
  return controls != nullptr && controls->is_live() && controls->vehicle() == vehicle;
}

void EngineSound::set_manned(bool manned) {
  // on_frame calls this every frame, so without this check the start or stop clip would be played
  // again each time.
  if (manned == manned_) {
    return;
  }
  manned_ = manned;
  if (manned) {
    play_if(start_.get());
    start_loop(idle_.get());
    start_loop(work_.get());
    start_loop(running_.get());
  } else {
    // The idle and load layers are left running here so they can fade under the stop clip;
    // on_frame stops them once the fade reaches 0.
    play_if(stop_.get());
    stop_loop(reverse_.get());
    stop_loop(running_.get());
  }
}

void EngineSound::on_frame() {
  // Unscaled time keeps the search interval the same when game time is slowed.
  since_search_ += world().time().unscaled_delta_time();
  Vehicle* vehicle = find_vehicle();
  set_manned(is_manned(vehicle));
  const float dt = world().time().delta_time();
  fade_ = manned_ ? std::min(1.0f, fade_ + dt / kStartSeconds)
                  : std::max(0.0f, fade_ - dt / kStopSeconds);

  float throttle = 0.0f;
  float speed = 0.0f;
  float top = 1.0f;
  if (vehicle != nullptr && vehicle->is_live()) {
    throttle = std::abs(vehicle->throttle());
    speed = vehicle->speed_kmh();
    // The floor of 1 keeps the division for the pace below away from zero.
    top = std::max(1.0f, vehicle->top_speed());
  }
  const float wanted = manned_ ? std::max(throttle, part_load_) : 0.0f;
  // Cleared after use, so a part must report its load again for every frame in which it works.
  part_load_ = 0.0f;
  // Load climbs faster than it falls: from 0 to full takes a third of a second, and back to 0 half
  // a second.
  load_ = wanted > load_ ? std::min(wanted, load_ + kLoadRise * dt)
                         : std::max(wanted, load_ - kLoadFall * dt);

  const float pace = std::clamp(std::abs(speed) / top, 0.0f, 1.0f);
  // With a top pitch of 1.6 and a load pitch of 0.1, half of top speed at full load gives 1 + 0.3
  // + 0.1 = 1.4.
  const float pitch = 1.0f + (top_pitch_ - 1.0f) * pace + load_pitch_ * load_;
  if (AudioSource* idle = idle_.get()) {
    // Full load lowers the idle layer to 40% of its volume, while the load layer rises to all of
    // its own.
    idle->set_volume(fade_ * idle_volume_ * (1.0f - 0.6f * load_));
    idle->set_pitch(pitch);
  }
  if (AudioSource* work = work_.get()) {
    work->set_volume(fade_ * load_volume_ * std::max(kLoadFloor, load_));
    work->set_pitch(pitch);
  }
  if (fade_ <= 0.0f) {
    stop_loop(idle_.get());
    stop_loop(work_.get());
  }
  if (AudioSource* beeper = reverse_.get()) {
    // The second condition starts the beeper as soon as reverse throttle is given near standstill,
    // but not while the vehicle still rolls forward at 0.5 km/h or more.
    const bool backing = manned_ && vehicle != nullptr &&
                         (speed < -reverse_speed_ || (vehicle->throttle() < 0.0f && speed < 0.5f));
    backing ? start_loop(beeper) : stop_loop(beeper);
  }
}

void EngineSound::on_disabled() {
  // Clearing the flag directly skips the stop clip. If the engine is manned at the next on_frame,
  // the start clip and the fade-in run from the beginning.
  manned_ = false;
  fade_ = 0.0f;
  load_ = 0.0f;
  stop_loop(idle_.get());
  stop_loop(work_.get());
  stop_loop(reverse_.get());
  stop_loop(running_.get());
}

void register_engine_sound(Registry& registry) {
  // The field "load" names the sound source work_, not the computed number load_.
  registry.component<EngineSound>("EngineSound")
      .field("vehicle", &EngineSound::vehicle_)
      .field("controls", &EngineSound::controls_)
      .field("idle", &EngineSound::idle_)
      .field("load", &EngineSound::work_)
      .field("reverse", &EngineSound::reverse_)
      .field("start", &EngineSound::start_)
      .field("stop", &EngineSound::stop_)
      .field("running", &EngineSound::running_)
      .field("idleVolume", &EngineSound::idle_volume_)
      .field("loadVolume", &EngineSound::load_volume_)
      .field("topPitch", &EngineSound::top_pitch_)
      .field("loadPitch", &EngineSound::load_pitch_)
      .field("reverseSpeed", &EngineSound::reverse_speed_)
      .property("manned", &EngineSound::manned)
      .property("engineLoad", &EngineSound::load);
}

}  // namespace engine
