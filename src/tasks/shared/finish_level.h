#pragma once

#include <string_view>

#include "platform/sequence/sequence.h"

namespace engine {
class World;
}

namespace tasks {

/// A level end without a cinematic: a wait, then the result screen's
/// completion, with a road-stage flag written before the wait or right after
/// the completion.
struct PlainFinish {
  std::string_view flag_before = {};  ///< written at once; empty: none
  float wait_seconds = 0.0f;
  std::string_view flag_after = {};  ///< written after the completion; empty: none
};

engine::Sequence finish_level(engine::World& world, PlainFinish finish);

}  // namespace tasks
