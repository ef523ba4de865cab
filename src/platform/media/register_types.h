#pragma once

namespace engine {

class Registry;

/// Registers Animator, Renderer, ParticleSystem and Camera.
void register_media_types(Registry& registry);

}  // namespace engine
