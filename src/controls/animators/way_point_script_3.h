#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Drives its object from waypoint to waypoint, facing the one it heads for.
/// A path of exactly six waypoints is driven in a loop; any other path ends at
/// its last waypoint.
class WayPointScript_3 : public engine::Component {
 public:
  /// Arrival radius, units.
  int Distance = 0;
  /// The waypoints, at least one.
  std::vector<engine::Ref<engine::Object>> MoveToW;
  /// Units per second.
  float speed = 0.0f;
  /// Index of the waypoint being driven to.
  int count = 0;

  void on_frame() override;
};

void register_way_point_script_3(engine::Registry& r);
