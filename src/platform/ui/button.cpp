#include "platform/ui/button.h"

#include <string>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace engine {

Button::Button(const Button& other)
    : Component(other),
      PointerTarget(other),
      interactable_(other.interactable_),
      on_click_(other.on_click_),
      on_press_(other.on_press_),
      on_release_(other.on_release_) {}

void Button::on_created() {
  // A binding that does not resolve was already reported by the scene loader
  // and reports again when it is clicked.
  for (const auto* bindings : {&on_click_, &on_press_, &on_release_}) {
    for (const HandlerCall& call : *bindings) {
      call.resolve();
    }
  }
}

void Button::click() {
  fire("click", on_click_, on_click_event);
}
void Button::press() {
  fire("press", on_press_, on_press_event);
}
void Button::release() {
  fire("release", on_release_, on_release_event);
}

void Button::fire(std::string_view what, const std::vector<HandlerCall>& bindings,
                  Event<>& listeners) {
  if (!interactable_ || !is_live()) {
    log().debug(describe() + ": " + std::string(what) + " ignored, the button is " +
                (interactable_ ? "not live" : "not interactable"));
    return;
  }
  // Bindings written since the button was created resolve here, once; the
  // copy below keeps what they resolved to.
  for (const HandlerCall& call : bindings) {
    call.resolve();
  }
  // A handler may rewrite this very list (a scene or protocol write); run the
  // bindings as they were when the event began.
  const std::vector<HandlerCall> calls = bindings;
  for (const HandlerCall& call : calls) {
    call.invoke();
  }
  guarded(this, std::string(what) + " listener", [&] { listeners.invoke(); });
}

void register_button(Registry& registry) {
  registry.component<Button>("Button")
      .shortcut("button")
      .field("interactable", &Button::interactable_,
             [](Button& b, bool v) { b.set_interactable(v); })
      .field("onClick", &Button::on_click_)
      .field("onPress", &Button::on_press_)
      .field("onRelease", &Button::on_release_)
      .handler("Click", &Button::click)
      .handler("Press", &Button::press)
      .handler("Release", &Button::release);
}

}  // namespace engine
