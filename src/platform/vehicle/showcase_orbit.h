#pragma once

#include "platform/core/component.h"

namespace engine {

class Registry;

/// Circles its object slowly around the driving camera's target, looking at
/// it, as a car showcase does. Needs a DrivingCamera on the same object.
class ShowcaseOrbit : public Component {
 public:
  /// Metres from the target, measured flat.
  float distance() const { return distance_; }
  /// Metres above the target.
  float height() const { return height_; }
  /// Degrees per second of scaled time.
  float speed() const { return speed_; }
  /// Where it stands around the target: degrees from world +Z toward +X.
  float angle() const { return angle_; }

  void on_enabled() override;
  void on_late_frame() override;

 private:
  friend void register_showcase_orbit(Registry& registry);

  float distance_ = 7.0f;  // "distance"
  float height_ = 2.5f;    // "height"
  float speed_ = 20.0f;    // "speed"
  float angle_ = 0.0f;
  bool started_ = false;  // picks up its angle from where the camera is
};

void register_showcase_orbit(Registry& registry);

}  // namespace engine
