/*
 * Copies the noted loss reason into a label as words set in the scene. It polls each frame and
 * writes only when the reason differs from the one last written.
 */
#include "road_levels/loss_reason_text.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/ui/text.h"

void LossReasonText::on_frame() {
  engine::Text* label = label_.get();
  if (label == nullptr || !label->object().active_in_hierarchy()) {
    return;
  }
  const level_loss::Reason reason = level_loss::noted();
  const std::string& words = words_for(reason);
  // An empty text leaves shown_ as it was, so the label is not touched and the test simply repeats
  // next frame.
  if (reason == shown_ || words.empty()) {
    return;
  }
  shown_ = reason;
  label->set_text(words);
}

const std::string& LossReasonText::words_for(level_loss::Reason reason) const {
  using R = level_loss::Reason;
  // The function returns a reference, so the empty string has to outlive the call.
  static const std::string kNone;
  switch (reason) {
    case R::time_up:
      return time_up_;
    case R::off_the_road:
      return off_the_road_;
    case R::hit_a_car:
      return hit_a_car_;
    case R::into_the_river:
      return into_the_river_;
    case R::none:
      break;
  }
  return kNone;
}

void register_loss_reason_text(engine::Registry& r) {
  using L = LossReasonText;
  r.component<L>("LossReasonText")
      .field("label", &L::label_)
      .field("time_up", &L::time_up_)
      .field("off_the_road", &L::off_the_road_)
      .field("hit_a_car", &L::hit_a_car_)
      .field("into_the_river", &L::into_the_river_);
}
