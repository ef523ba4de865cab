/*
 * Ties three button images to the shared PictureQuality service. A click goes to the service, and
 * the row is then drawn from what the service holds. Each frame compares that with the preset last
 * shown and recolours only on a difference, which catches changes made elsewhere.
 */
#include "platform/ui/quality_control.h"

#include <utility>

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_quality.h"

namespace engine {

namespace {

constexpr Color kInUse{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kOther{0.55f, 0.55f, 0.6f, 0.9f};

}  // namespace

std::string QualityControl::quality() const {
  const auto* setting = world().find_service<PictureQuality>();
  return setting == nullptr ? std::string() : setting->quality();
}

void QualityControl::choose(std::string quality) {
  auto* setting = world().find_service<PictureQuality>();
  if (setting == nullptr) {
    return;
  }
  setting->choose(quality);
  // Reads the preset back instead of using the argument, since the service may have refused the
  // name.
  show(setting->quality());
}

void QualityControl::show(const std::string& quality) {
  const std::pair<Image*, const char*> buttons[] = {
      {low_.get(), "low"}, {medium_.get(), "medium"}, {high_.get(), "high"}};
  for (const auto& [image, name] : buttons) {
    // A button left unset is skipped; an empty preset matches no name, so the buttons all dim.
    if (image != nullptr) {
      image->set_color(quality == name ? kInUse : kOther);
    }
  }
  shown_ = quality;
}

void QualityControl::on_started() {
  show(quality());
}

void QualityControl::on_frame() {
  if (const std::string now = quality(); now != shown_) {
    show(now);
  }
}

void register_quality_control(Registry& registry) {
  registry.component<QualityControl>("QualityControl")
      .field("low", &QualityControl::low_)
      .field("medium", &QualityControl::medium_)
      .field("high", &QualityControl::high_)
      .property("quality", &QualityControl::quality)
      .handler("Choose", &QualityControl::choose)
      .handler("Low", &QualityControl::low)
      .handler("Medium", &QualityControl::medium)
      .handler("High", &QualityControl::high);
}

}  // namespace engine
