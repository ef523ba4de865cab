#pragma once

#include "platform/core/handle.h"
#include "platform/media/material.h"
#include "platform/sequence/sequence.h"

namespace engine {
class AudioSource;
class Object;
class Slider;
class World;
}  // namespace engine

/// What the two black-top rollers (`Roller_Trigger_L9`, `Roller_Trigger_L10`)
/// share: the tile step and the level end.
namespace tasks {

inline constexpr float kBlackTopTarget = 26.0f;

struct BlackTopRoller {
  const engine::Ref<engine::Slider>& Roller_Slidr;
  const engine::Material& Roller_M;
  const engine::Ref<engine::AudioSource>& Dust_Sound;
};

/// Shows the slider, gives the tile `Roller_M` and counts 2 up, without
/// dust. True when the slider lands on `target`.
bool roll_black_top(engine::World& world, engine::Object& tile, const BlackTopRoller& roller,
                    float target);

/// `Delay_Level_Complete`: 2 s, the complete panel, then "Black_Road".
engine::Sequence black_top_finish(engine::World& world);

}  // namespace tasks
