#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// An orbit camera: circles `target` at `distance`, turning `rotationSpeed` x
/// `xSpeed` x 0.02 degrees of yaw per second, with its pitch held inside
/// [`yMinLimit`, `yMaxLimit`]. Placed after every other part has moved.
class RotateAround : public engine::Component {
 public:
  /// The point orbited.
  engine::Ref<engine::Object> target;
  float distance = 10.0f;
  float xSpeed = 250.0f;
  /// Pitch limits, degrees.
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float rotationSpeed = 0.0f;

  void on_started() override;
  void on_late_frame() override;

  /// Yaw and pitch, degrees.
  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  friend void register_rotate_around(engine::Registry& r);
  void place();

  float x = 0.0f;
  float y = 0.0f;
};

void register_rotate_around(engine::Registry& r);
