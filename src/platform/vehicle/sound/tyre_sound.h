#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Renderer;

class AudioSource;
class Registry;
class Vehicle;

/// The wheels or tracks on the ground: one looping layer for each kind of
/// surface (asphalt, dirt, gravel), the one under the vehicle playing, louder
/// and higher the faster it rolls, silent in the air. The surface is the
/// material of the highest mesh under the vehicle, looked up a few times a
/// second; a material in neither list counts as asphalt.
class TyreSound : public Component {
 public:
  /// "asphalt", "dirt", "gravel", or "" before the first look.
  const std::string& surface() const { return surface_; }

  void on_frame() override;
  void on_disabled() override;

 private:
  friend void register_tyre_sound(Registry& registry);

  Vehicle* find_vehicle();
  std::string surface_under(const Vehicle& vehicle);
  /// The renderers on active objects, gathered again when the scenes or their
  /// trees change and every few seconds (for objects shown since): walking
  /// every component at each look made a look's frame the slowest of a level.
  const std::vector<Ref<Renderer>>& ground_candidates();

  Ref<Vehicle> vehicle_;                       // "vehicle"; empty: the nearest Vehicle up
  Ref<AudioSource> asphalt_;                   // "asphalt"
  Ref<AudioSource> dirt_;                      // "dirt"
  Ref<AudioSource> gravel_;                    // "gravel"
  std::vector<std::string> dirt_materials_;    // "dirtMaterials"
  std::vector<std::string> gravel_materials_;  // "gravelMaterials"
  float full_speed_ = 25.0f;                   // "fullSpeed", km/h at full level
  float volume_ = 0.6f;                        // "volume" at full speed

  std::string surface_;
  float since_look_ = 1e9f;
  std::vector<Ref<Renderer>> candidates_;
  std::uint64_t candidates_scenes_ = ~0ull;  // the scene changes and tree additions gathered at
  std::uint64_t candidates_tree_ = ~0ull;
  float since_gathered_ = 0.0f;
};

void register_tyre_sound(Registry& registry);

}  // namespace engine
