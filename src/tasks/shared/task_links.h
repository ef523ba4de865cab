#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "state/level_loss.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

class GameManager;

/// How the level tasks reach the rest of the road scene: the level director
/// (whose lists and driving view its own methods reach), the result screen
/// and the preferences store. Every lookup throws MissingReference naming
/// what the scene lacks, so the error line says which field to fix; the scene
/// objects of a task's own fields are reached through state/scene_objects.h.
namespace tasks {

/// The registered level director (`GameManager._inst`).
GameManager& director();
/// Completes the level through the registered result screen; the first of a
/// completion or a failure wins there.
void complete_level();
/// Fails the level through the registered result screen, noting `reason`
/// for its failed panel first.
void fail_level(level_loss::Reason reason);

/// True when the object of the collider met is tagged `tag` (exactly).
bool has_tag(const engine::Collider& other, std::string_view tag);

/// Sets the road-stage flag `key` to 1.
void mark_stage(engine::World& world, std::string_view key);

/// The index of the second-mode music in `Gp_Music`.
inline constexpr std::size_t kSecondModeMusic = 1;

}  // namespace tasks
