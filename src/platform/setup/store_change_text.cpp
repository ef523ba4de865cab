/*
 * Shows on a label how far a stored integer has moved from its value at start, writing only when
 * the change is nonzero and differs from the last one shown.
 */
#include "platform/setup/store_change_text.h"

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"

namespace engine {

void StoreChangeText::on_started() {
  if (const auto* prefs = world().find_service<Preferences>()) {
    start_ = prefs->get_int(key_);
  }
}

void StoreChangeText::on_frame() {
  Text* label = label_.get();
  const auto* prefs = world().find_service<Preferences>();
  if (label == nullptr || prefs == nullptr || !label->object().active_in_hierarchy()) {
    return;
  }
  // With 100 stored at start and 150 now, the change is 50 and "+{}" becomes "+50".
  const std::int32_t change = prefs->get_int(key_) - start_;
  if (change == shown_ || change == 0) {
    return;
  }
  shown_ = change;
  std::string words = format_;
  const auto at = words.find("{}");
  const std::string number = std::to_string(change);
  // A format without a placeholder still shows the number, after a space: "Cash" becomes "Cash
  // 50".
  if (at == std::string::npos) {
    words += " " + number;
  } else {
    words.replace(at, 2, number);
  }
  label->set_text(words);
}

void register_store_change_text(Registry& registry) {
  registry.component<StoreChangeText>("StoreChangeText")
      .field("key", &StoreChangeText::key_)
      .field("label", &StoreChangeText::label_)
      .field("format", &StoreChangeText::format_);
}

}  // namespace engine
