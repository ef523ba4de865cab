#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/text.h"

namespace engine {
class Registry;
}

/// Reveals the text of the label on its own object one character at a time.
/// A character is one Unicode code point (its whole UTF-8 sequence), so
/// emoji and other text outside the basic multilingual plane appear in one
/// step, never as half a character; being two 16-bit units, such a character
/// takes two intervals.
class TypeWriter : public engine::Component {
 public:
  /// Seconds per character (scaled time).
  float time = 0.0f;

  /// Takes the label's text as the story, empties the label and starts
  /// `PlayText`; once per component, not again on re-activation.
  void on_created() override;

 private:
  friend void register_type_writer(engine::Registry& r);

  /// Appends each character of `story` to the label's current text, then
  /// waits `time` per 16-bit unit of it; ends after the wait that follows
  /// the last character.
  engine::Sequence PlayText();

  engine::Ref<engine::Text> txt;
  std::string story;
};

void register_type_writer(engine::Registry& r);
