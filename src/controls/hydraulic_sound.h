#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class AudioSource;
class EngineSound;
class Object;
class Registry;
}  // namespace engine

/// The sound of a machine part that moves: a loop that plays while `part`
/// moves (a hold-to-move control or a motion code driving it), the hydraulic
/// whine of a ram or the run of a tool. With a travel (`from` to `to` of one
/// of the part's local angles or coordinates) the whine rises as the part
/// nears either end and a clunk sounds when it stops there. While it moves it
/// loads the machine's engine.
class HydraulicSound : public engine::Component {
 public:
  bool moving() const { return moving_; }
  /// 0 mid-travel .. 1 at a stop; 0 without a travel.
  float closeness() const { return closeness_; }

  void on_frame() override;
  void on_disabled() override;

 private:
  friend void register_hydraulic_sound(engine::Registry& r);

  /// Where the part is along its travel, 0 at `from` .. 1 at `to`; -1 without one.
  float travel_share() const;

  engine::Ref<engine::Object> part;        // "part"; empty: this object's parent
  engine::Ref<engine::AudioSource> loop;   // "loop"
  engine::Ref<engine::AudioSource> clunk;  // "clunk"; empty: none
  std::string measure;                     // "measure": angleX/Y/Z or x/y/z; empty: no travel
  float from = 0.0f;                       // "from"
  float to = 0.0f;                         // "to"
  float volume = 0.7f;                     // "volume" of the loop
  float rise = 0.35f;                      // "rise": pitch added at a stop
  float engineLoad = 0.4f;                 // "engineLoad": the share of load it puts on the engine
  float leastStep = 1e-4f;                 // "leastStep": metres a frame that count as moving

  engine::Vec3 last_position_{0.0f};
  engine::Quat last_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool seen_ = false;
  bool moving_ = false;
  int still_frames_ = 0;
  float closeness_ = 0.0f;
  engine::Ref<engine::EngineSound> engine_;
  bool engine_looked_for_ = false;
};

void register_hydraulic_sound(engine::Registry& r);
