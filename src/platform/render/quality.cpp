#include "platform/render/quality.h"

namespace render {

QualitySettings settings_of(Quality quality) {
  switch (quality) {
    case Quality::low:
      return {0, 0, 0, 0.55f, false, false, 0.8f, 16};
    case Quality::medium:
      return {1024, 4, 0, 1.0f, false, true, 1.0f, 32};
    case Quality::high:
      return {2048, 4, 4, 1.0f, true, true, 1.0f, 48};
  }
  return {};
}

std::optional<Quality> quality_from_name(std::string_view name) {
  if (name == "low") {
    return Quality::low;
  }
  if (name == "medium") {
    return Quality::medium;
  }
  if (name == "high") {
    return Quality::high;
  }
  return std::nullopt;
}

std::string_view quality_name(Quality quality) {
  switch (quality) {
    case Quality::low:
      return "low";
    case Quality::medium:
      return "medium";
    case Quality::high:
      return "high";
  }
  return "high";
}

Quality quality_for_level(int level) {
  // The device's levels run 0..5 and say how much memory it has, not what
  // its graphics can do: the lowest two get low, the rest medium. High (4x
  // multisampling, which a software renderer pays for dearly) is the
  // player's choice.
  return level <= 1 ? Quality::low : Quality::medium;
}

}  // namespace render
