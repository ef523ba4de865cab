#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {
class AudioSource;
class Collider;
class World;
}  // namespace engine

class GameManager;

/// How the level tasks reach the rest of the road scene: the level director,
/// the result screen, the preferences store and the director's scene
/// references. Every lookup throws MissingReference naming what the scene
/// lacks, so the error line says which field to fix; the scene objects of a
/// task's own fields are reached through state/scene_objects.h.
namespace tasks {

/// The registered level director (`GameManager._inst`).
GameManager& director();
/// Completes the level through the registered result screen; the first of a
/// completion or a failure wins there.
void complete_level();
/// Fails the level through the registered result screen.
void fail_level();

/// True when the object of the collider met is tagged `tag` (exactly).
bool has_tag(const engine::Collider& other, std::string_view tag);

/// Sets the road-stage flag `key` to 1.
void mark_stage(engine::World& world, std::string_view key);

// Entries of the level director's lists.
engine::AudioSource& voice(const GameManager& director, std::size_t index);  // levelWise
engine::AudioSource& music(const GameManager& director, std::size_t index);  // Gp_Music
engine::Object& caption(const GameManager& director, std::size_t index);   // Level_wise_image_text
engine::Object& end_shot(const GameManager& director, std::size_t index);  // Level__End_Animation
engine::Object& environment(const GameManager& director, std::size_t index);  // Env_object

/// Hides or shows the driving view: the on-screen controls and the driving
/// camera, in that order.
void hide_driving_view(const GameManager& director);
void show_driving_view(const GameManager& director);
/// Covers or uncovers the screen with the director's `Black_Panel`.
void cover(const GameManager& director);
void uncover(const GameManager& director);

/// The index of the second-mode music in `Gp_Music`.
inline constexpr std::size_t kSecondModeMusic = 1;

}  // namespace tasks
