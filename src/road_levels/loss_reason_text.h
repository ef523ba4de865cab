#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "state/level_loss.h"

namespace engine {
class Registry;
class Text;
}  // namespace engine

/// Says on the failed panel why the level was lost. While its label is on
/// screen it writes there the words for the reason noted (level_loss);
/// with no reason noted the label keeps the words it has in the scene.
class LossReasonText : public engine::Component {
 public:
  void on_frame() override;

  /// The words for `reason` from this component's fields; empty for none.
  const std::string& words_for(level_loss::Reason reason) const;

 private:
  friend void register_loss_reason_text(engine::Registry& r);

  engine::Ref<engine::Text> label_;  // "label"
  std::string time_up_;              // "time_up"
  std::string off_the_road_;         // "off_the_road"
  std::string hit_a_car_;            // "hit_a_car"
  std::string into_the_river_;       // "into_the_river"
  level_loss::Reason shown_ = level_loss::Reason::none;
};

void register_loss_reason_text(engine::Registry& r);
