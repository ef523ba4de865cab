#pragma once

#include <optional>
#include <string_view>

namespace render {

/// The picture quality presets a player (or the device's quality level)
/// picks between.
enum class Quality { low, medium, high };

/// What a preset turns on.
struct QualitySettings {
  /// Texels along each side of the sun's shadow map; 0 for no shadows.
  int shadow_size = 2048;
  /// Shadow map samples per pixel: 1, 4 or 9 (softer edges).
  int shadow_taps = 9;
  /// Multisampling: 0 (off) or 4.
  int samples = 4;
  /// The scene's resolution as a share of the window's, scaled up to it
  /// (the canvas is drawn at the window's own); 1 without multisampling
  /// below it.
  float render_scale = 1.0f;
  /// More octaves in the surface patterns.
  bool detailed_surfaces = true;
  /// Surface patterns, specular light and mirrored sky; without, each
  /// material is its colour lit by the sun and the sky (lane markings kept).
  bool detailed_lighting = true;
  /// How far the fog lets one see, as a share of the sky's own visibility.
  float fog_reach = 1.0f;
  /// Specks per playing particle effect.
  int particles = 48;
};

QualitySettings settings_of(Quality quality);
/// "low", "medium" or "high"; nullopt for any other text.
std::optional<Quality> quality_from_name(std::string_view name);
std::string_view quality_name(Quality quality);
/// The preset for the device's quality level (0..5: 0-1 low, 2-5 medium;
/// high only when chosen).
Quality quality_for_level(int level);

}  // namespace render
