#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Registry;
class Slider;

/// A sound setting the player changes: the music or the effects level,
/// shown on a slider (0..1) and stepped by quieter and louder buttons. A
/// slider moved some other way (dragged, set by automation) sets the level
/// too. The level lives in the audio settings, which the window keeps in its
/// own settings file, never in the progress store.
class VolumeControl : public Component {
 public:
  void louder();
  void quieter();
  /// The level this control sets now, 0..1.
  float level() const;

  void on_started() override;
  void on_frame() override;

 private:
  friend void register_volume_control(Registry& registry);

  void set_level(float level);
  void show(float level);

  std::string group_ = "music";  // "group": "music" or "effects"
  Ref<Slider> slider_;           // "slider"
  float step_ = 0.1f;            // "step"
  float shown_ = -1.0f;          // what the slider was last set to
};

void register_volume_control(Registry& registry);

}  // namespace engine
