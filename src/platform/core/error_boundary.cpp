/*
 * Builds one log line from subject, callback and reason, joined by colons; a null component is
 * written as "engine".
 */
#include "platform/core/error_boundary.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace engine {

void report_callback_error(const Component* component, std::string_view callback,
                           std::string_view reason) {
  std::string line = component != nullptr ? component->describe() : std::string("engine");
  line += ": ";
  line += callback;
  line += ": ";
  line += reason;
  log().error(line);
}

}  // namespace engine
