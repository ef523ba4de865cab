#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Keeps two parts facing each other (a hydraulic ram and its cylinder), after
/// every other part has moved this frame. Does nothing unless both are set.
class KinematicT : public engine::Component {
 public:
  engine::Ref<engine::Object> Stan_1;
  engine::Ref<engine::Object> Stan_2;

  void on_late_frame() override;
};

void register_kinematic_t(engine::Registry& r);
