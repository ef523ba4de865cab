#pragma once

#include "platform/core/component.h"

namespace engine {

class Registry;

/// What a terrain looks like, in metres: rolling hills from a few octaves of
/// noise, and a flat rectangle in the middle (where a level's own ground
/// lies) that rises into them over `blend` metres.
struct TerrainParams {
  /// Which hills: two terrains with the same seed have the same ones.
  int seed = 0;
  /// How many layers of noise, each twice as fine and half as high (1-8).
  int octaves = 4;
  /// The flat middle's extent along X and Z, metres.
  float flat_width = 0.0f;
  float flat_depth = 0.0f;
  /// How far from the flat middle the slopes reach their full height, metres.
  float blend = 50.0f;
  /// Leaves the flat middle out of the mesh, so the level's ground shows
  /// there and no pixel is drawn twice.
  bool open_middle = false;
};

/// Shapes the "terrain" mesh of the Renderer on the same object; the
/// renderer's size is the terrain's extent and its highest point. Scenery
/// only: it has no collider.
class TerrainShape : public Component {
 public:
  TerrainParams params() const {
    return {seed_, octaves_, flat_width_, flat_depth_, blend_, open_middle_};
  }

 private:
  friend void register_terrain_shape(Registry& registry);

  int seed_ = 0;              // "seed"
  int octaves_ = 4;           // "octaves"
  float flat_width_ = 0.0f;   // "flatWidth"
  float flat_depth_ = 0.0f;   // "flatDepth"
  float blend_ = 50.0f;       // "blend"
  bool open_middle_ = false;  // "openMiddle"
};

void register_terrain_shape(Registry& registry);

}  // namespace engine
