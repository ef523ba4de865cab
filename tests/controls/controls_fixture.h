#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "support/game/game_fixture.h"

namespace controls_testing {

/// An engine test world with the controls registered.
class ControlsTest : public testing_support::GameTest {
 public:
  /// A new object at a local pose under `parent` (a root when null).
  engine::Object& make_object(const char* name, engine::Vec3 local_position = {},
                              engine::Vec3 local_euler = {}, engine::Object* parent = nullptr);

 protected:
  void SetUp() override;

  /// Debug lines reading exactly `text`.
  std::size_t debug_count(const std::string& text) const;

  /// Runs frames of `dt` until one leaves `read` unchanged (or `cap` frames
  /// ran) and returns how many frames changed it.
  int frames_until_still(const std::function<float()>& read, int cap = 5000,
                         float dt = 1.0f / 60.0f);
};

/// The signed difference a - b of two angles in degrees, in (-180, 180].
float angle_delta(float a, float b);

}  // namespace controls_testing
