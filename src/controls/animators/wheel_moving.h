#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Stops groups of spinning wheels: each handler disables the
/// `RotateCheckpoint` of every wheel in its group, for good.
class Wheel_Moving : public engine::Component {
 public:
  /// Wheel groups; every wheel carries a `RotateCheckpoint`.
  std::vector<engine::Ref<engine::Object>> Wheels_T1;
  std::vector<engine::Ref<engine::Object>> Wheels_T2;
  std::vector<engine::Ref<engine::Object>> Wheels_T3;

  void Wheel_T1_Fun();
  void Wheel_T2_Fun();
  void Wheel_T3_Fun();
};

void register_wheel_moving(engine::Registry& r);
