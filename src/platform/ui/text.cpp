/*
 * Registers the text label's words and colour, with registry writes passing through the label's
 * own setters.
 */
#include "platform/ui/text.h"

#include "platform/core/registry/registry.h"

namespace engine {

void register_text(Registry& registry) {
  registry.component<Text>("Text")
      .shortcut("text")
      .field("text", &Text::text_, [](Text& t, std::string v) { t.set_text(std::move(v)); })
      .field("color", &Text::color_, [](Text& t, Color v) { t.set_color(v); });
}

}  // namespace engine
