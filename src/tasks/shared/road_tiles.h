#pragma once

#include <optional>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/media/material.h"

namespace engine {
class AudioSource;
class Collider;
class Object;
class Slider;
class World;
}  // namespace engine

/// Road tiles: scene objects tagged "ChangeR" with a renderer and a box
/// trigger collider. The machine tasks resurface the tiles they meet and move
/// a progress slider by fixed steps toward a target.
namespace tasks {

inline constexpr std::string_view kRoadTileTag = "ChangeR";
/// Marker volumes whose contact drains a progress slider step by step.
inline constexpr std::string_view kSlideFallTag = "S_Fall";
/// Small cracks a machine clears by touching them.
inline constexpr std::string_view kCrackTag = "Crack";

bool is_road_tile(const engine::Collider& other);

/// Dust spawned where a tile was resurfaced.
struct TileDust {
  const engine::Ref<engine::Object>& effect;  ///< the template copied at the tile
  float rise = 0.0f;                          ///< metres above the tile's position
};

/// What one machine does to each tile it counts.
struct TileStep {
  const engine::Ref<engine::AudioSource>& sound;
  const engine::Material& surface;
  const engine::Ref<engine::Slider>& slider;
  std::string_view slider_field = {};  ///< the slider's field name, for error lines
  float delta = 0.0f;                  ///< added to the slider's value
  std::optional<TileDust> dust = std::nullopt;
};

/// Plays the sound, gives the tile's renderer the new surface, spawns the
/// dust when the machine makes any, and moves the slider. Returns the
/// slider's value after the step.
float resurface(engine::World& world, engine::Object& tile, const TileStep& step);

/// A copy of the dust template at `at` with identity rotation, shown. The
/// template is usually kept hidden in the scene, so the copy is shown
/// whatever the template's own state.
engine::Object& spawn_dust(engine::World& world, const engine::Ref<engine::Object>& effect,
                           engine::Vec3 at);

/// Switches the tile's box collider off, so that the tile counts once.
void retire_tile(engine::Object& tile);

/// A physics step in contact with `other`: on an "S_Fall" marker the sound
/// restarts and the `Complete_Road` slider drops by 0.1. Returns the slider's
/// value after the drop, or nothing when `other` is no such marker.
std::optional<float> slide_fall_step(const engine::Collider& other,
                                     const engine::Ref<engine::AudioSource>& sound,
                                     const engine::Ref<engine::Slider>& slider);

/// Hides `other` when it is a crack in the road.
void clear_crack(engine::Collider& other);

/// Targets are compared exactly with the value after the step: a slider
/// knocked off the even values never lands on an even target.
inline bool lands_on(float value, float target) {
  return value == target;
}

}  // namespace tasks
