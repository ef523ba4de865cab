#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class GameManager;

namespace tasks {

/// The end cinematic of one shot that levels 13, 14 and 15 share: a cut to
/// black, the shot with a voice line and a caption, then back to driving and
/// the complete panel.
struct ClosingShot {
  std::size_t voice = 0;    ///< levelWise entry played over the shot
  std::size_t caption = 0;  ///< Level_wise_image_text entry shown with it
  engine::Ref<engine::Object> GameManager::*shot = nullptr;
  std::string_view shot_field = {};  ///< the shot's field name, for error lines
  bool stop_voice = false;           ///< stop the voice line when the shot ends
  std::string_view flag = {};        ///< road-stage flag written before completing; empty: none
};

/// 11 s in all: 1 s of black, 10 s of the shot.
engine::Sequence closing_shot(engine::World& world, ClosingShot shot);

}  // namespace tasks
