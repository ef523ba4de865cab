#include "app/window/window_quality.h"

#include "app/window/window_settings.h"
#include "platform/core/world/world.h"
#include "platform/ui/picture_quality.h"

namespace app {

WindowQuality::WindowQuality(engine::World& world, std::filesystem::path data_dir,
                             std::function<void(render::Quality)> apply)
    : world_(world), data_dir_(std::move(data_dir)), apply_(std::move(apply)) {
  if (auto* setting = world_.find_service<engine::PictureQuality>()) {
    setting->set_listener([this](const std::string& name) { chosen(name); });
  }
}

WindowQuality::~WindowQuality() {
  if (auto* setting = world_.find_service<engine::PictureQuality>()) {
    setting->set_listener(nullptr);
  }
}

void WindowQuality::drawn_with(render::Quality quality) {
  if (auto* setting = world_.find_service<engine::PictureQuality>()) {
    setting->show_in_use(render::quality_name(quality));
  }
}

void WindowQuality::chosen(const std::string& name) {
  const std::optional<render::Quality> quality = render::quality_from_name(name);
  if (!quality) {
    return;  // the setting refuses any other name before it gets here
  }
  apply_(*quality);
  if (data_dir_.empty()) {
    return;  // a run that keeps nothing
  }
  // A click is one choice: written at once, with the file's other settings
  // as they stand.
  WindowSettings settings = WindowSettings::load(data_dir_);
  settings.quality = name;
  settings.save(data_dir_);
}

}  // namespace app
