/*
 * Keeps a slider's value inside its bounds and reports changes. The setters refuse non-finite
 * numbers, pass the value through constrained() and raise on_value_changed only if it moved.
 * Before on_created() the registry writes fields raw; on_created() then repairs and constrains
 * them without an event, and later registry writes go through the setters.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/registry/registry.h"

namespace engine {

// created_ is not copied, so it starts false and the copy takes raw registry writes until its own
// on_created().
Slider::Slider(const Slider& other)
    : Component(other),
      min_value_(other.min_value_),
      max_value_(other.max_value_),
      value_(other.value_),
      whole_numbers_(other.whole_numbers_) {}

// Before creation the stored value may lie outside the bounds, so it is constrained on each read.
float Slider::value() const {
  return created_ ? value_ : constrained(value_);
}

void Slider::set_value(float value) {
  if (refuse_non_finite("value", value)) {
    return;
  }
  const float before = this->value();
  value_ = constrained(value);
  if (value_ != before) {
    on_value_changed.invoke(value_);
  }
}

void Slider::set_min_value(float min_value) {
  if (refuse_non_finite("minValue", min_value)) {
    return;
  }
  min_value_ = min_value;
  reapply();
}

void Slider::set_max_value(float max_value) {
  if (refuse_non_finite("maxValue", max_value)) {
    return;
  }
  max_value_ = max_value;
  reapply();
}

void Slider::set_whole_numbers(bool whole_numbers) {
  whole_numbers_ = whole_numbers;
  reapply();
}

void Slider::on_created() {
  // Fields were set one by one from scene data; settle them without telling
  // listeners, since nothing changed from the game's point of view.
  settle_non_finite("minValue", min_value_, 0.0f);
  settle_non_finite("maxValue", max_value_, 1.0f);
  // Comes after the bounds because its fallback is the minimum, which must be finite by now.
  settle_non_finite("value", value_, min_value_);
  value_ = constrained(value_);
  created_ = true;
}

void Slider::settle_non_finite(const char* what, float& field, float fallback) const {
  if (!std::isfinite(field)) {
    log().error(describe() + ": " + what + " " + number_text(field) +
                " is not a finite number; using " + number_text(fallback));
    field = fallback;
  }
}

float Slider::constrained(float value) const {
  // Crossed bounds are put in order, since std::clamp is undefined when low exceeds high.
  float low = std::min(min_value_, max_value_);
  float high = std::max(min_value_, max_value_);
  // Rounding needs a whole number in the range. For 0.5..3.7 the limits become 1 and 3, so 3.6
  // rounds to 4 and clamps to 3; 0.2..0.8 holds none, so the value is only clamped.
  if (whole_numbers_ && std::ceil(low) <= std::floor(high)) {
    low = std::ceil(low);
    high = std::floor(high);
    value = std::round(value);
  }
  return std::clamp(value, low, high);
}

bool Slider::refuse_non_finite(const char* what, float value) const {
  if (std::isfinite(value)) {
    return false;
  }
  log().error(describe() + ": " + what + " " + number_text(value) +
              " is not a finite number; kept " + number_text(value_));
  return true;
}

void Slider::reapply() {
  // Before creation this already reads through the new bounds, so it equals the result below and
  // no event is raised.
  const float before = value();
  value_ = constrained(value_);
  if (value_ != before) {
    on_value_changed.invoke(value_);
  }
}

void register_slider(Registry& registry) {
  // Scene data is written raw until the slider is created (on_created settles
  // it, as the bounds may come after the value); later writes use the setters.
  registry.component<Slider>("Slider")
      .shortcut("slider")
      .field("minValue", &Slider::min_value_,
             [](Slider& s, float v) { s.created_ ? s.set_min_value(v) : void(s.min_value_ = v); })
      .field("maxValue", &Slider::max_value_,
             [](Slider& s, float v) { s.created_ ? s.set_max_value(v) : void(s.max_value_ = v); })
      .field("value", &Slider::value_,
             [](Slider& s, float v) { s.created_ ? s.set_value(v) : void(s.value_ = v); })
      .field("wholeNumbers", &Slider::whole_numbers_,
             [](Slider& s, bool v) {
               s.created_ ? s.set_whole_numbers(v) : void(s.whole_numbers_ = v);
             })
      .alias("min", "minValue")
      .alias("max", "maxValue");
}

}  // namespace engine
