#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/math.h"

namespace render {

/// The procedural surface a material's shader draws over its albedo.
/// The numbers are the shader's own: keep them in step with shaders.cpp.
enum class SurfacePattern : int {
  paint = 0,           // painted metal or plastic, a faint grain
  asphalt = 1,         // fine aggregate in black bitumen
  road_marked = 2,     // finished asphalt with lane markings
  concrete = 3,        // cured concrete with slab joints
  fresh_concrete = 4,  // wet, smooth, darker concrete
  wet_ground = 5,      // dark ground with puddles that shine
  dirt = 6,            // mottled earth with tyre ruts
  gravel = 7,          // coarse stones
  sand = 8,            // fine wind ripples
  grass = 9,           // blades and patches
  rock = 10,           // broken rock faces
  water = 11,          // moving ripples that mirror the sky
  glass = 12,          // cab glass: dark, reflective
  rubber = 13,         // tyres: dark with tread
  brick = 14,          // courses of bricks
  pavement = 15,       // paving slabs
  broken_road = 16,    // asphalt broken into slabs with earth between
  lamp = 17,           // lights that glow
  roof = 18,           // roof tile rows
  rolled_base = 19,    // compacted stone base, rolled smooth
  old_road = 20,       // worn grey asphalt with cracks
  cloth = 21,          // skin and clothes: matte
};

/// How a material looks: its colour (display sRGB), how rough and how
/// metallic it is, and the pattern its shader draws.
struct MaterialLook {
  engine::Color albedo;
  float roughness = 0.8f;
  float metalness = 0.0f;
  SurfacePattern pattern = SurfacePattern::paint;
};

/// Material names as looks. The content names its materials freely; this
/// table gives each known name a look and every other one a loud magenta,
/// with one log line per unknown name so a typo is seen once.
class MaterialColors {
 public:
  /// The look of `name`; an unknown name logs once and gets kUnknown.
  MaterialLook look_of(std::string_view name);
  /// The albedo of `name`; an unknown name logs once and gets kUnknown.
  engine::Color color_of(std::string_view name) { return look_of(name).albedo; }
  /// The colour of `name` if the table knows it, without logging.
  static bool known(std::string_view name, engine::Color& out);
  /// The look of `name` if the table knows it, without logging.
  static bool known_look(std::string_view name, MaterialLook& out);

  static constexpr engine::Color kUnknown{1.0f, 0.0f, 1.0f, 1.0f};

 private:
  std::unordered_set<std::string> reported_;
};

/// The sky of a skybox material: the colour overhead, at the horizon (which
/// the fog shares), of the haze below it, and of the sun, all display sRGB;
/// with how far one sees (metres to where the fog is thick).
struct SkyColors {
  engine::Color top;
  engine::Color horizon;
  engine::Color sun{1.0f, 0.95f, 0.85f, 1.0f};
  /// Metres at which the fog hides nine tenths of what is behind it.
  float visibility = 420.0f;
  /// How strong the sun is against the ambient light, 0..1.
  float sun_strength = 1.0f;
};
SkyColors sky_colors_of(std::string_view material);

}  // namespace render
