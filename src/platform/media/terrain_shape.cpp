/*
 * Registers the terrain's fields, with a check in front of each numeric one. A check throws before
 * its assignment, so a refused value leaves the old one, and params() passes on numbers within
 * these ranges.
 */
#include "platform/media/terrain_shape.h"

#include <cmath>
#include <string>

#include "platform/core/registry/registry.h"

namespace engine {

namespace {

// Zero passes, which lets a terrain have no flat middle. Infinity needs the finite test, as it is
// not below 0.
void check_metres(float value, const char* field) {
  if (!std::isfinite(value) || value < 0.0f) {
    throw_field_error(std::string(field) + " must be a number of at least 0 metres");
  }
}

}  // namespace

void register_terrain_shape(Registry& registry) {
  using T = TerrainShape;
  // Each refused value is a field error, so a scene file names it.
  registry.component<T>("TerrainShape")
      .field("seed", &T::seed_,
             [](T& t, int seed) {
               if (seed < 0) {
                 throw_field_error("seed must be a whole number of at least 0");
               }
               t.seed_ = seed;
             })
      .field("octaves", &T::octaves_,
             [](T& t, int octaves) {
               // Both limits are accepted: 1 and 8 pass, 0 and 9 throw.
               if (octaves < 1 || octaves > 8) {
                 throw_field_error("octaves must be a whole number from 1 to 8");
               }
               t.octaves_ = octaves;
             })
      .field("flatWidth", &T::flat_width_,
             [](T& t, float v) {
               check_metres(v, "flatWidth");
               t.flat_width_ = v;
             })
      .field("flatDepth", &T::flat_depth_,
             [](T& t, float v) {
               check_metres(v, "flatDepth");
               t.flat_depth_ = v;
             })
      .field("blend", &T::blend_,
             [](T& t, float v) {
               // Unlike the flat sizes, zero is refused here: the slopes rise over this distance
               // and need some width.
               if (!std::isfinite(v) || v <= 0.0f) {
                 throw_field_error("blend must be a number of metres above 0");
               }
               t.blend_ = v;
             })
      .field("openMiddle", &T::open_middle_);
}

}  // namespace engine
