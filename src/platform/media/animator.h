#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Registry;

/// Drives an animation controller: remembers the state last played and the
/// boolean parameters the game sets. It animates while the component is enabled.
class Animator : public Component {
 public:
  Animator() = default;
  /// Copies the fields; the copy starts in its default state with no parameters.
  Animator(const Animator& other);

  const std::string& controller() const { return controller_; }
  const std::string& default_state() const { return default_state_; }

  void set_bool(std::string_view name, bool value);
  /// False for a parameter never set.
  bool get_bool(std::string_view name) const;

  /// Switches to `state`; an empty name is refused with an error line.
  void play(std::string state);
  /// The state last played, or the default state before any play().
  const std::string& state() const { return played_.empty() ? default_state_ : played_; }

 private:
  friend void register_animator(Registry& registry);

  std::string controller_;     // "controller"
  std::string default_state_;  // "defaultState"

  std::string played_;
  // A controller has a handful of parameters; a flat list beats a map here.
  std::vector<std::pair<std::string, bool>> bools_;
};

void register_animator(Registry& registry);

}  // namespace engine
