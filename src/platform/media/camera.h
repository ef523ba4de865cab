#pragma once

#include "platform/core/component.h"

namespace engine {

class Registry;

/// A camera the scene is seen through.
class Camera : public Component {
 public:
  /// Vertical field of view, degrees.
  float field_of_view() const { return field_of_view_; }
  /// Takes degrees in (0, 180); anything else is refused with an error line.
  void set_field_of_view(float degrees);

 private:
  friend void register_camera(Registry& registry);

  float field_of_view_ = 60.0f;  // "fieldOfView"
};

void register_camera(Registry& registry);

}  // namespace engine
