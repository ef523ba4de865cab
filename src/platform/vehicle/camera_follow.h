#pragma once

#include "platform/core/component.h"

namespace engine {

class Registry;

/// Keeps its object behind and above the driving camera's target, looking
/// at it. Needs a DrivingCamera on the same object.
class CameraFollow : public Component {
 public:
  /// Metres behind the target.
  float distance() const { return distance_; }
  /// Metres above the target.
  float height() const { return height_; }
  /// How quickly it catches up, per second; 0 snaps.
  float smoothing() const { return smoothing_; }

  void on_enabled() override;
  void on_late_frame() override;

 private:
  friend void register_camera_follow(Registry& registry);

  float distance_ = 8.0f;   // "distance"
  float height_ = 3.5f;     // "height"
  float smoothing_ = 4.0f;  // "smoothing"
  bool placed_ = false;     // snaps on its first frame after being enabled
};

void register_camera_follow(Registry& registry);

}  // namespace engine
