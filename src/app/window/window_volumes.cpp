/*
 * Carries the two volume levels between the settings file and the audio service. The constructor
 * applies the saved levels and then listens for changes; `frame` saves once they settle, and the
 * destructor saves a change still waiting.
 */
#include "app/window/window_volumes.h"

#include "app/window/window_settings.h"
#include "platform/audio/audio_settings.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

// Seconds without a change before the levels are written.
constexpr float kSettleSeconds = 0.5f;

}  // namespace

WindowVolumes::WindowVolumes(engine::World& world, std::filesystem::path data_dir)
    : world_(world), data_dir_(std::move(data_dir)) {
  auto* audio = world_.find_service<engine::AudioSettings>();
  // Without the service no listener is set, so `changed_` stays false and the file is never
  // written.
  if (audio == nullptr) {
    return;
  }
  const WindowSettings saved = WindowSettings::load(data_dir_);
  audio->set_music_volume(saved.music_volume);
  audio->set_effects_volume(saved.effects_volume);
  music_ = audio->music_volume();
  effects_ = audio->effects_volume();
  // Set after the loaded levels are applied, so that loading does not count as a change. It
  // captures `this`, so the destructor must remove it.
  audio->set_volumes_listener([this](float music, float effects) {
    music_ = music;
    effects_ = effects;
    changed_ = true;
    quiet_for_ = 0.0f;
  });
}

WindowVolumes::~WindowVolumes() {
  if (auto* audio = world_.find_service<engine::AudioSettings>()) {
    audio->set_volumes_listener(nullptr);
  }
  if (changed_) {
    save();
  }
}

void WindowVolumes::frame(float seconds) {
  if (!changed_) {
    return;
  }
  quiet_for_ += seconds;
  // With frames of 0.25 s the second frame after a change writes the file; a new change restarts
  // the count.
  if (quiet_for_ >= kSettleSeconds) {
    save();
  }
}

void WindowVolumes::save() {
  // The file as it stands, so that the window's other settings stay as they are.
  WindowSettings settings = WindowSettings::load(data_dir_);
  settings.music_volume = music_;
  settings.effects_volume = effects_;
  settings.save(data_dir_);
  // Cleared even if the write failed, so the next attempt comes with the next change.
  changed_ = false;
}

}  // namespace app
