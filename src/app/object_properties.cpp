/*
 * Maps property names of an object to places: state that can be set, facts that can only be read,
 * and handles to its components. A place holds the value as it was when asked for, and its setter
 * looks the object up again through a handle when it is called.
 */
#include "app/engine_properties.h"

#include "platform/core/object.h"

namespace app {

namespace {

const engine::TypeDesc kBool{engine::ValueKind::boolean, {}, {}};
const engine::TypeDesc kVec3{engine::ValueKind::vec3, {}, {}};

using VecSetter = void (engine::Object::*)(engine::Vec3);

// Shared by the five vector properties, which differ only in the value read and the member
// function that stores it. ref.checked() runs at assignment time, so the closure never keeps a raw
// pointer to the object.
Place vector_place(engine::Object& object, engine::Vec3 now, VecSetter setter) {
  return settable(now, kVec3, [ref = object.handle(), setter](const engine::Value& v) {
    (ref.checked().*setter)(value_as<engine::Vec3>(v));
  });
}

engine::Value children_of(const engine::Object& object) {
  engine::Value::List list;
  list.reserve(object.child_count());
  for (const auto& child : object.children()) {
    list.emplace_back(child->handle());
  }
  return list;
}

}  // namespace

std::optional<Place> object_property(engine::Object& object, std::string_view name) {
  if (name == "active") {
    // Reads the object's own flag, the counterpart of set_active; the state that depends on the
    // hierarchy has its own read-only name below.
    return settable(object.active_self(), kBool, [ref = object.handle()](const engine::Value& v) {
      ref.checked().set_active(value_as<bool>(v));
    });
  }
  if (name == "activeInHierarchy") {
    return read_only(object.active_in_hierarchy());
  }
  if (name == "name") {
    return read_only(object.name());
  }
  if (name == "tag") {
    return read_only(object.tag());
  }
  if (name == "position") {
    return vector_place(object, object.position(), &engine::Object::set_position);
  }
  if (name == "localPosition") {
    return vector_place(object, object.local_position(), &engine::Object::set_local_position);
  }
  if (name == "eulerAngles") {
    return vector_place(object, object.euler_angles(), &engine::Object::set_euler_angles);
  }
  if (name == "localEulerAngles") {
    return vector_place(object, object.local_euler_angles(),
                        &engine::Object::set_local_euler_angles);
  }
  if (name == "localScale") {
    return vector_place(object, object.local_scale(), &engine::Object::set_local_scale);
  }
  if (name == "childCount") {
    return read_only(static_cast<std::int64_t>(object.child_count()));
  }
  if (name == "children") {
    return read_only(children_of(object));
  }
  // Names not matched above are offered to the component groups in this order, and the first
  // engaged answer wins, even if the handle in it refers to nothing. A name listed above therefore
  // hides the same name in a group.
  for (auto* group : {&ui_component_of, &media_component_of, &physics_component_of}) {
    if (auto handle = group(object, name)) {
      return read_only(std::move(*handle));
    }
  }
  return std::nullopt;
}

}  // namespace app
