#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// Slides its own object along its own x axis while a `controller` flag is
/// held. The scene turns the part so that its own x points along the parent's
/// -x: flag 1 then runs local x down to -0.9745933, flag 2 up to 0.64.
class LongPress : public engine::Component {
 public:
  void on_frame() override;

 private:
  friend void register_long_press(engine::Registry& r);
  float directionZ = 0.2f;
};

void register_long_press(engine::Registry& r);
