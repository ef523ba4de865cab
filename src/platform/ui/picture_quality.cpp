/*
 * Holds the quality preset and checks each name against the three allowed; only a choice that
 * differs from the stored preset reaches the listener.
 */
#include "platform/ui/picture_quality.h"

#include "platform/core/log.h"

namespace engine {

bool PictureQuality::is_preset(std::string_view name) {
  return name == "low" || name == "medium" || name == "high";
}

bool PictureQuality::choose(std::string_view name) {
  if (!is_preset(name)) {
    log().error("picture quality: \"" + std::string(name) +
                "\" is not \"low\", \"medium\" or \"high\"; it stays " +
                (quality_.empty() ? std::string("as it is") : "\"" + quality_ + "\""));
    return false;
  }
  // Compared before the overwrite; picking "high" while "high" is stored returns true but calls
  // nobody.
  const bool changed = quality_ != name;
  quality_ = std::string(name);
  if (changed && listener_) {
    listener_(quality_);
  }
  return true;
}

void PictureQuality::show_in_use(std::string_view name) {
  if (is_preset(name)) {
    quality_ = std::string(name);
  }
}

}  // namespace engine
