/*
 * Keeps a single reason tied to a result screen handle, so the reason lapses by itself when that
 * screen goes.
 */
#include "state/level_loss.h"

namespace level_loss {

namespace {
struct Noted {
  engine::Ref<engine::Component> result_screen;
  Reason reason = Reason::none;
};

Noted& noted_value() {
  static Noted value;
  return value;
}
}  // namespace

void note(engine::Ref<engine::Component> result_screen, Reason reason) {
  if (!result_screen) {
    return;
  }
  Noted& now = noted_value();
  // A noted `none` does not hold the place: a later reason for the same screen still replaces it.
  if (now.result_screen == result_screen && now.reason != Reason::none) {
    return;
  }
  now = {result_screen, reason};
}

Reason noted() {
  const Noted& now = noted_value();
  return now.result_screen ? now.reason : Reason::none;
}

}  // namespace level_loss
