/*
 * Passes one registry to the source, global settings and volume control registrations, so a single
 * call adds them all.
 */
#include "platform/audio/register_types.h"

#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/volume_control.h"

namespace engine {

void register_audio_types(Registry& registry) {
  register_audio_source(registry);
  register_audio_globals(registry);
  register_volume_control(registry);
}

}  // namespace engine
