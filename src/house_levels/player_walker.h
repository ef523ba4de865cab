#pragma once

#include "platform/core/component.h"

namespace engine {
class Registry;
}

/// The walking player of the house scene: its on-screen buttons hold it
/// walking forward or back and turning left or right. It moves its object
/// each physics step by scaled time, so a pause holds it and the same
/// presses always walk the same way.
class PlayerWalker : public engine::Component {
 public:
  /// Metres per second.
  float speed = 3.0f;
  /// Degrees per second.
  float turnSpeed = 90.0f;

  void ForwardDown() { forward_ = true; }
  void ForwardUp() { forward_ = false; }
  void BackDown() { back_ = true; }
  void BackUp() { back_ = false; }
  void LeftDown() { left_ = true; }
  void LeftUp() { left_ = false; }
  void RightDown() { right_ = true; }
  void RightUp() { right_ = false; }

  void on_physics_step() override;
  /// A hidden player lets go of every button.
  void on_disabled() override;

 private:
  friend void register_player_walker(engine::Registry& r);

  bool forward_ = false;
  bool back_ = false;
  bool left_ = false;
  bool right_ = false;
};

void register_player_walker(engine::Registry& r);
