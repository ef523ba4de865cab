#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/registry/service.h"

namespace engine {

/// The picture quality preset the player sees and picks: "low", "medium" or
/// "high". The window sets it to the preset it draws with and is told of
/// each choice, which it applies at once and keeps in its own settings file;
/// without a window it is a plain setting that changes nothing.
class PictureQuality : public Service {
 public:
  /// "low", "medium", "high"; empty until the window says which it draws with.
  const std::string& quality() const { return quality_; }
  /// The player's choice: a name other than the three is refused with an
  /// error line and changes nothing. A change is told to the listener.
  bool choose(std::string_view name);
  /// Sets the preset in use without telling the listener (the window at start).
  void show_in_use(std::string_view name);
  /// Told of each choice the player makes; empty for none.
  void set_listener(std::function<void(const std::string& quality)> listener) {
    listener_ = std::move(listener);
  }

  static bool is_preset(std::string_view name);

 private:
  std::string quality_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace engine
