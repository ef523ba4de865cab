/*
 * Holds the device state the game reads and changes, and hands accepted URLs to a launcher if
 * there is one. Setters check their input and keep the old value when they refuse it. Handlers
 * started by open_url() are collected at the end of later frames, so opening a page does not hold
 * up the game.
 */
#include "platform/device/device.h"

#include <string>

#include "platform/core/log.h"
#include "platform/device/system_memory.h"
#include "platform/device/url_launcher.h"

namespace engine {

Device::Device(std::optional<int> ram_mb_override, bool windowed, std::string url_opener) {
  // A bad override is cleared, so the choice below falls through to the machine's own memory.
  if (ram_mb_override && *ram_mb_override < 1) {
    log().error("Device: memory override " + std::to_string(*ram_mb_override) +
                " MB is not a positive size; using the machine's memory");
    ram_mb_override.reset();
  }
  if (ram_mb_override) {
    ram_mb_ = *ram_mb_override;
  } else if (const auto system = system_memory_mb()) {
    ram_mb_ = *system;
  } else {
    // The size stays at its initial 0, so a reader can meet 0 here although set_ram_mb() refuses
    // it.
    log().error("Device: cannot read the machine's memory size; reporting 0 MB");
  }
  if (windowed) {
    launcher_ = std::make_unique<UrlLauncher>(std::move(url_opener));
  }
}

// Defined here because the header only declares UrlLauncher, and destroying the unique_ptr needs
// the complete type.
Device::~Device() = default;

void Device::set_ram_mb(int mb) {
  if (mb < 1) {
    log().error("Device: memory " + std::to_string(mb) + " MB is not a positive size; kept " +
                std::to_string(ram_mb_) + " MB");
    return;
  }
  ram_mb_ = mb;
}

void Device::set_quality_level(int level) {
  if (level < kLowestQuality || level > kHighestQuality) {
    log().error("Device: quality level " + std::to_string(level) + " is outside " +
                std::to_string(kLowestQuality) + ".." + std::to_string(kHighestQuality) +
                "; kept " + std::to_string(quality_level_));
    return;
  }
  quality_level_ = level;
}

bool Device::open_url(std::string url) {
  if (!is_web_url(url)) {
    log().error("Device: open URL \"" + url + "\" refused: only http and https URLs open");
    return false;
  }
  if (launcher_) {
    // A failed launch is only logged: the URL is still recorded and the call returns true, since
    // the result tells whether the URL was accepted, not whether a page opened.
    if (const auto failure = launcher_->launch(url)) {
      log().error("Device: open URL \"" + url + "\": " + *failure);
    }
  }
  opened_urls_.push_back(std::move(url));
  return true;
}

std::size_t Device::running_url_handlers() const {
  return launcher_ ? launcher_->running() : 0;
}

// Handlers already running are not touched; they remain with the launcher and are collected as
// usual.
void Device::fresh_start(World& /*world*/) {
  quality_level_ = kHighestQuality;
  vibrations_ = 0;
  quit_requested_ = false;
  opened_urls_.clear();
}

void Device::end_of_frame(World& /*world*/) {
  if (launcher_ && launcher_->running() > 0) {
    launcher_->reap();
  }
}

}  // namespace engine
