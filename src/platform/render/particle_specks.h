#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/media/particle_effect.h"

namespace render {

/// A playing particle effect as the frame reads it.
struct EffectDraw {
  engine::ParticleKind kind = engine::ParticleKind::dust;
  /// Where the effect's object is, and its axes in the world: water and
  /// concrete are thrown along `forward`, the spray spread along `right`.
  engine::Vec3 origin{0.0f};
  engine::Vec3 forward{0.0f, 0.0f, 1.0f};
  engine::Vec3 right{1.0f, 0.0f, 0.0f};
  /// Where falling specks land: the machine's ground, or below the origin.
  float ground = 0.0f;
  /// Scaled seconds since the effect started, so the specks start from the
  /// origin, move with game time and freeze in a pause.
  float time = 0.0f;
  /// A run that plays once (a puff where a slab broke) sets all its specks
  /// off at once; a looping one spreads them over a cycle.
  bool burst = false;
};

/// How a speck is drawn.
enum class SpeckShape {
  puff,    // a soft round cloud
  streak,  // a thin line along `stretch`
  drop,    // a dense round blob, a little drawn out along `stretch`
  splash,  // a flat ring spreading where a speck landed
};

/// One speck of one frame: a billboard facing the camera, or one drawn
/// along `stretch` (world metres, head to tail) when that is not zero.
struct Speck {
  engine::Vec3 position{0.0f};
  engine::Vec3 stretch{0.0f};
  /// Diameter of a round speck, width of a drawn-out one, metres.
  float size = 0.1f;
  SpeckShape shape = SpeckShape::puff;
  /// Display sRGB; alpha is the speck's opacity now.
  engine::Color color;
};

/// How many specks an effect of `kind` shows at a preset's count (which
/// the quality presets set): half as many big puffs of dust, three times
/// as many fine streaks of water, half as many again heavy drops of concrete.
int speck_count(engine::ParticleKind kind, int preset_count);

/// Appends the effect's specks at its time: every speck is worked out from
/// the time alone (a cycle of its own, offset by a fixed scatter), so the
/// effect needs no state and a pause freezes it.
void append_specks(const EffectDraw& effect, int preset_count, std::vector<Speck>& out);

}  // namespace render
