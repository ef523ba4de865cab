#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Registry;

/// A UI image: a tinted sprite, shown in part when its fill amount is below 1.
class Image : public Component {
 public:
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  const std::string& sprite() const { return sprite_; }
  void set_sprite(std::string sprite) { sprite_ = std::move(sprite); }
  /// Shown part, 0..1.
  float fill_amount() const { return fill_amount_; }
  /// Clamps into 0..1; a value that is not a number is refused with an error line.
  void set_fill_amount(float fill_amount);

 private:
  friend void register_image(Registry& registry);

  Color color_;               // "color"
  std::string sprite_;        // "sprite"
  float fill_amount_ = 1.0f;  // "fillAmount"
};

void register_image(Registry& registry);

}  // namespace engine
