#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The buttons of the motion-code scheme: a press stores its motion code and
/// a release stores 0, so one part moves while its button is held and a second
/// press replaces the running motion.
class PointersController : public engine::Component {
 public:
  /// The motion code: 0 none, 1-14 one motion each. Shared by every scene.
  inline static int counter = 0;

  void on_started() override { counter = 0; }

  void stopPostion() { counter = 0; }
  // `RotatePos1C`: the front arm, then the front bucket's tilt.
  void frontBucketUpContinue() { counter = 1; }
  void frontBucketDownContinue() { counter = 2; }
  void frontBucketUpTiltContinue() { counter = 3; }
  void frontBucketDownTiltContinue() { counter = 4; }
  // `RotatePos1A`: z, x and y axis.
  void frontBucketOpen() { counter = 5; }
  void frontBucketClose() { counter = 6; }
  void ExcivatorOpen() { counter = 7; }
  void ExcivatorClose() { counter = 8; }
  void ExcivatorOpen1() { counter = 9; }
  void ExcivatorClose1() { counter = 10; }
  // `RotatePosZ`.
  void ExcivatorOpen2() { counter = 11; }
  void ExcivatorClose2() { counter = 12; }
  // `MovePosA`: toward the forward, then the rear end.
  void ExcivatorOpen3() { counter = 13; }
  void ExcivatorClose3() { counter = 14; }
};

void register_pointers_controller(engine::Registry& r);
