#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/pointer.h"
#include "platform/core/registry/handler_call.h"

namespace engine {

class Registry;

/// A UI button. Press, release and click each run their bound handlers in
/// order, then the listeners wired in code, while the button is interactable
/// and live; otherwise they do nothing.
class Button : public Component, public PointerTarget {
 public:
  Button() = default;
  /// Copies the bindings; listeners wired in code stay with the original.
  Button(const Button& other);

  bool interactable() const { return interactable_; }
  void set_interactable(bool interactable) { interactable_ = interactable; }

  /// Runs "onClick", then on_click_event.
  void click();
  /// Runs "onPress", then on_press_event.
  void press();
  /// Runs "onRelease", then on_release_event.
  void release();

  /// Resolves the bound handlers once their targets are known.
  void on_created() override;

  void pointer_down() override { press(); }
  void pointer_up() override { release(); }
  void pointer_click() override { click(); }

  /// Listeners wired in code; they run after the bound handlers.
  Event<> on_click_event;
  Event<> on_press_event;
  Event<> on_release_event;

 private:
  friend void register_button(Registry& registry);

  void fire(std::string_view what, const std::vector<HandlerCall>& bindings, Event<>& listeners);

  bool interactable_ = true;             // "interactable"
  std::vector<HandlerCall> on_click_;    // "onClick"
  std::vector<HandlerCall> on_press_;    // "onPress"
  std::vector<HandlerCall> on_release_;  // "onRelease"
};

void register_button(Registry& registry);

}  // namespace engine
