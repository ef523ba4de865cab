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
/// the result screen, the preferences store and the scene references they
/// switch. Every lookup throws MissingReference naming what the scene lacks,
/// so the error line says which field to fix.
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

/// The road level stored under "level".
int stored_level(engine::World& world);
/// Sets the road-stage flag `key` to 1.
void mark_stage(engine::World& world, std::string_view key);

/// The object a reference field names; `field` names it in the error.
engine::Object& need(const engine::Ref<engine::Object>& ref, std::string_view field);
/// The component a reference field names; `field` names it in the error.
template <class T>
T& need(const engine::Ref<T>& ref, std::string_view field);

void show(const engine::Ref<engine::Object>& ref, std::string_view field);
void hide(const engine::Ref<engine::Object>& ref, std::string_view field);
inline void show(engine::Object& object) {
  object.set_active(true);
}
inline void hide(engine::Object& object) {
  object.set_active(false);
}
/// Makes the rigid body on `owner` kinematic, so physics no longer moves it.
void freeze(engine::Object& owner);
/// Makes it dynamic again.
void unfreeze(engine::Object& owner);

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

template <class T>
T& need(const engine::Ref<T>& ref, std::string_view field) {
  T* target = ref.get();
  if (target == nullptr) {
    throw engine::MissingReference(std::string(field) +
                                   (ref.id().generation == 0 ? " is not set" : " is gone"));
  }
  return *target;
}

}  // namespace tasks
