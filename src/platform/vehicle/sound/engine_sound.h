#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class AudioSource;
class DrivingControls;
class Object;
class Registry;
class Vehicle;

/// A machine's engine: two looping layers, idle and load, mixed by the
/// throttle and the work its parts do, both pitched up with the speed; a
/// reverse beeper while it backs up; a start-up and a shut-down clip when
/// the machine is taken over or left; and a loop of what the engine drives
/// (a mixer's drum) while it runs. A machine is manned while its driving
/// controls or an autopilot drive it, or while its control panel is shown.
class EngineSound : public Component {
 public:
  /// Tells the engine a part is working it this frame (a hydraulic ram
  /// moving): the load layer rises as with the throttle, by `share` (0..1).
  void add_part_load(float share);

  bool manned() const { return manned_; }
  /// 0..1: how hard the engine works now (smoothed throttle and part load).
  float load() const { return load_; }

  void on_frame() override;
  void on_disabled() override;

 private:
  friend void register_engine_sound(Registry& registry);

  Vehicle* find_vehicle();
  bool is_manned(Vehicle* vehicle);
  void set_manned(bool manned);

  Ref<Vehicle> vehicle_;        // "vehicle"; empty: the nearest Vehicle up from this object
  Ref<Object> controls_;        // "controls": the machine's control panel, when it has one
  Ref<AudioSource> idle_;       // "idle", looping
  Ref<AudioSource> work_;       // "load", looping
  Ref<AudioSource> reverse_;    // "reverse", looping beeper; empty: none
  Ref<AudioSource> start_;      // "start"
  Ref<AudioSource> stop_;       // "stop"
  Ref<AudioSource> running_;    // "running": a loop that runs with the engine (a mixer's drum)
  float idle_volume_ = 0.55f;   // "idleVolume"
  float load_volume_ = 0.8f;    // "loadVolume"
  float top_pitch_ = 1.7f;      // "topPitch": at the vehicle's top speed
  float load_pitch_ = 0.15f;    // "loadPitch": added at full load
  float reverse_speed_ = 0.5f;  // "reverseSpeed", km/h backwards that sound the beeper

  bool manned_ = false;
  float fade_ = 0.0f;  // 0 silent .. 1 running
  float load_ = 0.0f;
  float part_load_ = 0.0f;  // reported this frame
  Ref<DrivingControls> controls_found_;
  float since_search_ = 1e9f;  // seconds since the last look for driving controls
};

void register_engine_sound(Registry& registry);

}  // namespace engine
