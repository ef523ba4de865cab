#include "presentation/type_writer.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "presentation/utf8_characters.h"

void TypeWriter::on_created() {
  txt = object().get_component<engine::Text>();
  if (!txt) {
    throw engine::MissingReference("TypeWriter needs a Text on its own object");
  }
  story = txt->text();
  txt->set_text("");
  start_sequence(&TypeWriter::PlayText);
}

engine::Sequence TypeWriter::PlayText() {
  for (std::size_t at = 0; at < story.size();) {
    const std::size_t length = presentation::utf8_character_length(story, at);
    // Read back each time: whatever else wrote to the label keeps its text.
    engine::Text& label = txt.checked();
    std::string text = label.text();
    text.append(story, at, length);
    label.set_text(std::move(text));
    at += length;
    // The text is timed in 16-bit units: a character outside the basic
    // multilingual plane is two of them, so it is shown whole and then held
    // for a second interval.
    for (std::size_t unit = 0; unit < presentation::utf16_units(length); ++unit) {
      co_await engine::wait(time);
    }
  }
}

void register_type_writer(engine::Registry& r) {
  r.component<TypeWriter>("TypeWriter")
      .field("time", &TypeWriter::time)
      .state("txt", &TypeWriter::txt)
      .state("story", &TypeWriter::story)
      .sequence("PlayText", &TypeWriter::PlayText);
}
