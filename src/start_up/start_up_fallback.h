#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The start-up scene's bounded wait. The consent step and the ad manager
/// move the app on only when ads may be requested, an ad manager exists and
/// the ad network finishes starting; in every other case this moves on to the
/// next scene once `waitSeconds` have passed. It does nothing if a move is
/// already under way, and it dies with its scene, so the path moves on once.
class StartUpFallback : public engine::Component {
 public:
  /// Scaled seconds after the scene starts.
  float waitSeconds = 8.0f;

  void on_started() override;
  void MoveOn();
};

void register_start_up_fallback(engine::Registry& r);
