#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class Registry;

/// A UI slider whose value always lies in [min, max] and is whole when
/// `wholeNumbers` is set, whichever way it was written.
class Slider : public Component {
 public:
  Slider() = default;
  /// Copies the fields; listeners wired in code stay with the original.
  Slider(const Slider& other);

  float value() const;
  /// Clamps into [min, max] and rounds when whole numbers; a value that is
  /// not a number is refused with an error line.
  void set_value(float value);
  float min_value() const { return min_value_; }
  /// Changes the lower bound and clamps the value into the new range.
  void set_min_value(float min_value);
  float max_value() const { return max_value_; }
  /// Changes the upper bound and clamps the value into the new range.
  void set_max_value(float max_value);
  bool whole_numbers() const { return whole_numbers_; }
  void set_whole_numbers(bool whole_numbers);

  /// Called with the new value whenever the value changes.
  Event<float> on_value_changed;

  void on_created() override;

 private:
  friend void register_slider(Registry& registry);

  /// `value` brought into range and rounded as the fields say.
  float constrained(float value) const;
  bool refuse_non_finite(const char* what, float value) const;
  void settle_non_finite(const char* what, float& field, float fallback) const;
  void reapply();

  float min_value_ = 0.0f;      // "minValue"
  float max_value_ = 1.0f;      // "maxValue"
  float value_ = 0.0f;          // "value"
  bool whole_numbers_ = false;  // "wholeNumbers"
  // Until created, scene data lands as written: fields arrive in file order,
  // and the bounds may come after the value.
  bool created_ = false;
};

void register_slider(Registry& registry);

}  // namespace engine
