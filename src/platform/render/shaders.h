#pragma once

namespace render::shaders {

/// The GLSL 3.30 core sources of the scene's passes. The lit pass draws
/// every mesh instanced: per instance its model matrix, normal matrix,
/// albedo, material (roughness, metalness, pattern) and size in metres.
extern const char* const kLitVertex;
/// Without its #version line: the drawer puts that and PATTERN in front.
extern const char* const kLitFragment;
/// Depth only, from the sun, into the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky: a full-screen triangle that works out each pixel's direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Particle specks: instanced quads shaped per kind (puffs, streaks, drops,
/// splashes), blended over the scene and fogged like it.
extern const char* const kSpeckVertex;
extern const char* const kSpeckFragment;
/// A colour laid over the whole picture: a panel's veil over the level.
extern const char* const kVeilVertex;
extern const char* const kVeilFragment;

}  // namespace render::shaders
