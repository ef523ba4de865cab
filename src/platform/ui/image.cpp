/*
 * Guards an image's fill amount against values that are not finite, keeps it within 0..1, and
 * sends registry writes of that field through the same check.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/registry/registry.h"

namespace engine {

void Image::set_fill_amount(float fill_amount) {
  // Must come before the clamp, because std::clamp passes a NaN straight through.
  if (!std::isfinite(fill_amount)) {
    log().error(describe() + ": fillAmount " + number_text(fill_amount) +
                " is not a finite number; kept " + number_text(fill_amount_));
    return;
  }
  fill_amount_ = std::clamp(fill_amount, 0.0f, 1.0f);
}

void register_image(Registry& registry) {
  registry.component<Image>("Image")
      .field("color", &Image::color_)
      .field("sprite", &Image::sprite_)
      .field("fillAmount", &Image::fill_amount_,
             [](Image& image, float v) { image.set_fill_amount(v); });
}

}  // namespace engine
