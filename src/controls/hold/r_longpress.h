#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
}  // namespace engine

/// Pitches its own object about its own x axis while an `R_Controller` flag is
/// held, limited by its world pitch (285 to 350 degrees), so moving its parent
/// moves the limits. In level 1 its raise switches the hints `F2`, `F3`, `F1`.
class R_Longpress : public engine::Component {
 public:
  /// Hint objects.
  engine::Ref<engine::Object> F2;
  engine::Ref<engine::Object> F3;
  engine::Ref<engine::Object> F1;

  void on_frame() override;

  /// True until the first F2-to-F3 hand-over.
  bool hint_pending() const { return isok2; }

 private:
  friend void register_r_longpress(engine::Registry& r);
  void update_hints(float pitch);

  float directionZ = 0.2f;
  bool isok2 = true;
};

void register_r_longpress(engine::Registry& r);
