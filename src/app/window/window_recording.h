#pragma once

#include "app/app_options.h"

namespace engine {
class World;
}

namespace app {

class GameWindow;

/// --record-sound: plays the walkthrough in the window at the speed a player
/// plays, drawing and sounding every frame, while everything the sound output
/// mixes is kept; then writes it as a WAV file. Without a sound card (a test
/// machine) run it with SDL_AUDIODRIVER=dummy: the dummy device mixes as a
/// card would. 0 when the walkthrough ended as it expects and the file was
/// written, 1 when not, 2 when the walkthrough file is invalid.
int record_sound(GameWindow& window, engine::World& world, const AppOptions& options);

}  // namespace app
