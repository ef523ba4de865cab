#include "platform/ui/text.h"

#include "platform/core/registry.h"

namespace engine {

void register_text(Registry& registry) {
  registry.component<Text>("Text").field("text", &Text::text_).field("color", &Text::color_);
}

}  // namespace engine
