#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/math.h"

namespace render {

/// Material names as flat colours. The content names its materials freely;
/// this table gives each known name a colour and every other one a loud
/// magenta, with one log line per unknown name so a typo is seen once.
class MaterialColors {
 public:
  /// The colour of `name`; an unknown name logs once and gets kUnknown.
  engine::Color color_of(std::string_view name);
  /// The colour of `name` if the table knows it, without logging.
  static bool known(std::string_view name, engine::Color& out);

  static constexpr engine::Color kUnknown{1.0f, 0.0f, 1.0f, 1.0f};

 private:
  std::unordered_set<std::string> reported_;
};

/// The sky's two colours (top of the screen, horizon) for a skybox material.
struct SkyColors {
  engine::Color top;
  engine::Color horizon;
};
SkyColors sky_colors_of(std::string_view material);

}  // namespace render
