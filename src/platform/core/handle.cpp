/*
 * Gives the process one handle table for objects and one for components, each built on first use.
 */
#include "platform/core/handle.h"

namespace engine {

HandleTable<Object>& object_handles() {
  static HandleTable<Object> table;
  return table;
}

HandleTable<Component>& component_handles() {
  static HandleTable<Component> table;
  return table;
}

void throw_missing_reference(const char* what) {
  throw MissingReference(what);
}

}  // namespace engine
