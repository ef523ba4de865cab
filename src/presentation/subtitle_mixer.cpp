#include "presentation/subtitle_mixer.h"

#include <algorithm>
#include <string_view>

#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "presentation/subtitle_data_playable.h"

void SubtitleMixer::process_frame(const engine::PlayableNode& mixer, engine::Object* bound) {
  engine::Text* label = bound != nullptr ? bound->get_component<engine::Text>() : nullptr;
  if (label == nullptr) {
    return;
  }
  std::string_view text;
  engine::Color tint{0.0f, 0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < mixer.input_count(); ++i) {
    const engine::PlayableNode& input = mixer.input(i);
    const float weight = mixer.input_weight(i);
    if (!input.valid() || weight <= 0.0f || !input.playing()) {
      continue;
    }
    const auto* clip = input.behaviour_as<SubtitleDataPlayable>();
    if (clip == nullptr) {
      continue;
    }
    if (weight > 0.5f) {
      // A later clip past half weight takes over the text and tint.
      text = clip->text;
      tint.r = clip->color.r;
      tint.g = clip->color.g;
      tint.b = clip->color.b;
    }
    tint.a += (std::max(weight, 0.5f) - 0.5f) * (clip->color.a * 2.0f);
  }
  // Same text as last frame: skip the copy, so steady playback allocates nothing.
  if (label->text() != text) {
    label->set_text(std::string(text));
  }
  label->set_color(tint);
}
