/*
 * Answers physics names at two levels: `physics_component_of` turns a name on an object into a
 * component handle, and `physics_property` turns a name on a component into a place to read or
 * set. Both return nullopt for a name they do not handle.
 */
#include "app/engine_properties.h"

#include "platform/core/object.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace app {

namespace {

const engine::TypeDesc kBool{engine::ValueKind::boolean, {}, {}};

template <class T>
engine::Value handle_of(const engine::Object& object) {
  return engine::Ref<engine::Component>(object.get_component<T>());
}

std::optional<Place> rigidbody_property(engine::Rigidbody& body, std::string_view name) {
  // The setters hold this handle by value, because the returned place can be written after the
  // `body` reference has gone out of scope.
  const engine::Ref<engine::Rigidbody> ref(body);
  if (name == "kinematic") {
    // The value is read now, while the lambda runs only when the place is set.
    return settable(body.kinematic(), kBool,
                    [ref](const engine::Value& v) { ref->set_kinematic(value_as<bool>(v)); });
  }
  if (name == "freezeRotation") {
    return settable(body.freeze_rotation(), kBool,
                    [ref](const engine::Value& v) { ref->set_freeze_rotation(value_as<bool>(v)); });
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Value> physics_component_of(const engine::Object& object,
                                                  std::string_view name) {
  if (name == "rigidbody") {
    return handle_of<engine::Rigidbody>(object);
  }
  if (name == "collider") {
    return handle_of<engine::Collider>(object);
  }
  return std::nullopt;
}

std::optional<Place> physics_property(engine::Component& component, std::string_view name) {
  // A collider's `enabled` is the component's own flag, answered for every component.
  if (auto* body = dynamic_cast<engine::Rigidbody*>(&component)) {
    return rigidbody_property(*body, name);
  }
  return std::nullopt;
}

}  // namespace app
