#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Registry;
class Slider;
class Text;

/// A task's progress bar in words ("Slabs 4 of 13"): while its label is on
/// screen it writes how many steps of `step` the slider has moved from its
/// lowest value, and how many its whole range holds.
class SliderCountText : public Component {
 public:
  void on_frame() override;

  /// The words for the slider as it stands now.
  std::string words() const;

 private:
  friend void register_slider_count_text(Registry& registry);

  Ref<Slider> slider_;               // "slider"
  Ref<Text> label_;                  // "label": where the words go
  std::string format_ = "{} of {}";  // "format": the count done, then the whole
  float step_ = 1.0f;                // "step": slider units per counted thing
};

void register_slider_count_text(Registry& registry);

}  // namespace engine
