#pragma once

#include "platform/core/component.h"
#include "platform/sequence/sequence.h"

namespace engine {
class Registry;
}

/// Switches off the animator on its own object `time` scaled seconds after
/// each activation (deactivating it first cancels the wait).
class DisableAnimator : public engine::Component {
 public:
  /// Seconds of scaled time.
  float time = 0.0f;

  void on_enabled() override;

 private:
  engine::Sequence disable_later();
};

void register_disable_animator(engine::Registry& r);
