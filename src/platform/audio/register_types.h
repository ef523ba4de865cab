#pragma once

namespace engine {

class Registry;

/// Registers AudioSource and the global audio settings (pause, volume).
void register_audio_types(Registry& registry);

}  // namespace engine
