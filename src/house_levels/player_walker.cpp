/*
 * Turns held-button flags into motion: the press and release handlers only set flags, and the
 * physics step reads them, turns the object first and then walks it. Registration ties the
 * handlers to the names the scene calls them by.
 */
#include "house_levels/player_walker.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

void PlayerWalker::on_physics_step() {
  const float seconds = world().time().delta_time();
  // Opposite buttons held together cancel out: 1 - 1 = 0, so the object isn't touched.
  const float turn = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  const float walk = (forward_ ? 1.0f : 0.0f) - (back_ ? 1.0f : 0.0f);
  engine::Object& self = object();
  if (turn != 0.0f) {
    self.rotate(engine::kUp, turn * turnSpeed * seconds, engine::Space::world);
  }
  if (walk != 0.0f) {
    // Forward alone at speed 3 with a 0.02 s step moves 1 * 3 * 0.02 = 0.06 metres.
    self.translate(engine::kForward * (walk * speed * seconds));
  }
}

// A release that never arrives while the object is hidden would otherwise leave it walking when
// shown again.
void PlayerWalker::on_disabled() {
  forward_ = back_ = left_ = right_ = false;
}

void register_player_walker(engine::Registry& r) {
  using P = PlayerWalker;
  r.component<P>("PlayerWalker")
      .field("speed", &P::speed)
      .field("turnSpeed", &P::turnSpeed)
      .state("forward", &P::forward_)
      .state("back", &P::back_)
      .state("left", &P::left_)
      .state("right", &P::right_)
      .handler("ForwardDown", &P::ForwardDown)
      .handler("ForwardUp", &P::ForwardUp)
      .handler("BackDown", &P::BackDown)
      .handler("BackUp", &P::BackUp)
      .handler("LeftDown", &P::LeftDown)
      .handler("LeftUp", &P::LeftUp)
      .handler("RightDown", &P::RightDown)
      .handler("RightUp", &P::RightUp);
}
