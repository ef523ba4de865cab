/*
 * Resolves and runs handler bindings against the registry. Lookup and invocation share one cached
 * entry, tied to the target's type and the method name, and refill it when either differs. The
 * target handle is checked first, since the component may have been destroyed since binding.
 */
#include "platform/core/registry/handler_call.h"

#include "platform/core/component.h"
#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

namespace engine {

const HandlerInfo* HandlerCall::entry_for(const Component& component) const {
  const ComponentType* type = component.type();
  // The name check is one comparison, and it catches a binding whose method
  // was rewritten in place after it was resolved.
  if (handler_ == nullptr || handler_type_ != type || handler_->name != method) {
    // A failed lookup stores null, so the next call searches again.
    handler_ = type != nullptr ? type->find_handler(method) : nullptr;
    handler_type_ = type;
  }
  return handler_;
}

bool HandlerCall::resolve() const {
  const Component* component = target.get();
  return component != nullptr && entry_for(*component) != nullptr;
}

// Only inspects the cache and does not search, unlike resolve().
bool HandlerCall::resolved() const {
  const Component* component = target.get();
  return component != nullptr && handler_ != nullptr && handler_type_ == component->type() &&
         handler_->name == method;
}

bool HandlerCall::invoke() const {
  Component* component = target.get();
  if (component == nullptr) {
    log().error("handler " + method + ": its target component is gone");
    return false;
  }
  const HandlerInfo* handler = entry_for(*component);
  if (handler == nullptr) {
    report_callback_error(component, method, "no such handler");
    return false;
  }
  // The handler's return value is dropped; exceptions from it arise inside the guard.
  return guarded(component, method, [&] { handler->call(*component, argument); });
}

}  // namespace engine
