/*
 * Ties a slider and two step handlers to the music or effects level. The audio settings hold the
 * level; shown_ keeps the slider's last known value, so on_frame can tell a moved slider from a
 * level changed elsewhere and copy the change the right way.
 */
#include "platform/audio/volume_control.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_settings.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/ui/slider.h"

namespace engine {

namespace {

bool is_music(const std::string& group) {
  return group == "music";
}

}  // namespace

// Reads as full when there is no settings service, in which case set_level changes nothing.
float VolumeControl::level() const {
  const auto* settings = world().find_service<AudioSettings>();
  if (settings == nullptr) {
    return 1.0f;
  }
  return is_music(group_) ? settings->music_volume() : settings->effects_volume();
}

void VolumeControl::set_level(float level) {
  auto* settings = world().find_service<AudioSettings>();
  if (settings == nullptr) {
    return;
  }
  is_music(group_) ? settings->set_music_volume(level) : settings->set_effects_volume(level);
  // Reads the level back, so the slider shows what the settings kept rather than what was asked
  // for.
  show(this->level());
}

void VolumeControl::show(float level) {
  if (Slider* slider = slider_.get()) {
    slider->set_value(level);
    // Takes the slider's own value, since any difference from shown_ would count as a move on the
    // next frame.
    shown_ = slider->value();
  }
}

void VolumeControl::louder() {
  // Whole steps, so that ten presses from silence reach full.
  set_level(std::round((level() + step_) / step_) * step_);
}

void VolumeControl::quieter() {
  set_level(std::round((level() - step_) / step_) * step_);
}

void VolumeControl::on_started() {
  if (group_ != "music" && group_ != "effects") {
    log().error(describe() + ": group \"" + group_ +
                "\" is neither \"music\" nor \"effects\"; it sets the effects level");
    group_ = "effects";
  }
  // louder and quieter divide by the step, so zero and NaN must not remain.
  if (!std::isfinite(step_) || step_ <= 0.0f || step_ > 1.0f) {
    log().error(describe() + ": step is not a share between 0 and 1; using 0.1");
    step_ = 0.1f;
  }
  show(level());
}

void VolumeControl::on_frame() {
  const Slider* slider = slider_.get();
  if (slider == nullptr) {
    return;
  }
  // The slider is checked first, so it wins if both it and the level changed since the last frame.
  if (slider->value() != shown_) {
    set_level(std::clamp(slider->value(), 0.0f, 1.0f));  // moved by something else
  } else if (std::abs(level() - shown_) > 1e-4f) {
    show(level());  // changed by another control of the same group
  }
}

void register_volume_control(Registry& registry) {
  registry.component<VolumeControl>("VolumeControl")
      .field("group", &VolumeControl::group_)
      .field("slider", &VolumeControl::slider_)
      .field("step", &VolumeControl::step_)
      .property("level", &VolumeControl::level)
      .handler("Louder", &VolumeControl::louder)
      .handler("Quieter", &VolumeControl::quieter);
}

}  // namespace engine
