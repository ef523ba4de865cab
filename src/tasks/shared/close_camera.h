#pragma once

#include <string_view>

#include "platform/core/handle.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// The close camera of the road machines: while the machine stays on a
/// "Change_Cam" marker the close camera replaces the driving camera, and the
/// driving camera comes back when it leaves.
namespace tasks {

inline constexpr std::string_view kChangeCameraTag = "Change_Cam";

struct CloseCamera {
  const engine::Ref<engine::Object>& close;
  std::string_view close_field = {};  ///< "Roller_Cam" or "Crane_Cam", for error lines
  const engine::Ref<engine::Object>& driving;
  bool log_lines = false;  ///< write "ENTER" on every step and "EXIT" on leaving
};

/// A physics step in contact with `other`: switches when it is the marker.
void camera_marker_persists(const engine::Collider& other, const CloseCamera& cameras);
/// The contact with `other` ended: switches back when it is the marker.
void camera_marker_ends(const engine::Collider& other, const CloseCamera& cameras);

}  // namespace tasks
