/*
 * Drives the world's audio pause setting from the component's enable and disable callbacks,
 * writing a fixed value without remembering the earlier one.
 */
#include "menu/sound_controller.h"

#include "platform/audio/audio_settings.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

void SoundController::on_enabled() {
  world().service<engine::AudioSettings>().set_paused(true);
}

void SoundController::on_disabled() {
  world().service<engine::AudioSettings>().set_paused(false);
}

void register_sound_controller(engine::Registry& r) {
  r.component<SoundController>("SoundController");
}
