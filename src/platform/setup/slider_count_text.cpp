/*
 * Recomputes a count text from a slider each frame and writes it only when it differs from what
 * the label holds, so a text set elsewhere is replaced too.
 */
#include "platform/setup/slider_count_text.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
/// `units` of the slider in whole steps of `step` (a step of 0 or less counts units).
long whole_steps(float units, float step) {
  // Rounding to the nearest step keeps a small float error from losing one: 2 units in steps of
  // 0.5 give 4, and 0.99 units in steps of 1 give 1.
  return std::lround(step > 0.0f ? units / step : units);
}

void replace_next(std::string& words, long number) {
  const auto at = words.find("{}");
  if (at != std::string::npos) {
    words.replace(at, 2, std::to_string(number));
  }
}
}  // namespace

std::string SliderCountText::words() const {
  const Slider* slider = slider_.get();
  if (slider == nullptr) {
    return {};
  }
  std::string words = format_;
  // This call uses up the first "{}", so the next one fills the second: "{} of {}" becomes "4 of
  // {}", then "4 of 13".
  replace_next(words, whole_steps(slider->value() - slider->min_value(), step_));
  replace_next(words, whole_steps(slider->max_value() - slider->min_value(), step_));
  return words;
}

void SliderCountText::on_frame() {
  Text* label = label_.get();
  if (label == nullptr || slider_.get() == nullptr || !label->object().active_in_hierarchy()) {
    return;
  }
  std::string now = words();
  if (now != label->text()) {
    label->set_text(std::move(now));
  }
}

void register_slider_count_text(Registry& registry) {
  registry.component<SliderCountText>("SliderCountText")
      .field("slider", &SliderCountText::slider_)
      .field("label", &SliderCountText::label_)
      .field("format", &SliderCountText::format_)
      .field("step", &SliderCountText::step_);
}

}  // namespace engine
