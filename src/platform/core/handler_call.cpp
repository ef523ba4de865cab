/*
 * Resolves a stored handler binding and runs it: the handle must still give a live component,
 * whose registered type supplies the handler by name, and the call then goes through guarded.
 */
#include "platform/core/handler_call.h"

#include "platform/core/component.h"
#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace engine {

bool HandlerCall::invoke() const {
  Component* component = target.get();
  if (component == nullptr) {
    log().error("handler " + method + ": its target component is gone");
    return false;
  }
  const ComponentType* type = component->type();
  // A component whose type is null ends up on the same error path as an unknown name.
  const HandlerInfo* handler = type != nullptr ? type->find_handler(method) : nullptr;
  if (handler == nullptr) {
    report_callback_error(component, method, "no such handler");
    return false;
  }
  return guarded(component, method, [&] { handler->call(*component, argument); });
}

}  // namespace engine
