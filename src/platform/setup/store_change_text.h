#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Registry;
class Text;

/// Shows how much a stored number has grown since the scene started: the
/// cash a level added, on its complete panel. It notes the entry's value
/// when it starts and, while its label is on screen, writes the change
/// into it (nothing while the change is 0).
class StoreChangeText : public Component {
 public:
  void on_started() override;
  void on_frame() override;

 private:
  friend void register_store_change_text(Registry& registry);

  std::string key_;             // "key": the preferences entry
  Ref<Text> label_;             // "label": where the words go
  std::string format_ = "+{}";  // "format": "{}" stands for the change
  std::int32_t start_ = 0;
  std::int32_t shown_ = 0;
};

void register_store_change_text(Registry& registry);

}  // namespace engine
