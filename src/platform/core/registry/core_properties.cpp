/*
 * Registers the built-in properties of objects and components and the `Time` globals, as pairs of
 * read and write callbacks on the registry passed in. The entry point at the end runs three
 * helpers, one for each group. Reads turn live state into a Value, while writes go through the
 * setters of the object, component or clock, so their rules apply. An entry given only a getter
 * has no write path here.
 */
#include "platform/core/registry/core_properties.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {

void register_object_properties(Registry& r) {
  r.object_property("active", &Object::active_self, &Object::set_active);
  r.object_property("activeInHierarchy", &Object::active_in_hierarchy);
  r.object_property("name", &Object::name);
  r.object_property("tag", &Object::tag);
  r.object_property("position", &Object::position, &Object::set_position);
  r.object_property("localPosition", &Object::local_position, &Object::set_local_position);
  r.object_property("eulerAngles", &Object::euler_angles, &Object::set_euler_angles);
  r.object_property("localEulerAngles", &Object::local_euler_angles,
                    &Object::set_local_euler_angles);
  r.object_property("localScale", &Object::local_scale, &Object::set_local_scale);
  r.object_property("childCount",
                    [](const Object& o) { return static_cast<std::int64_t>(o.child_count()); });
  // Builds a fresh list on each read, so changing the returned list does not change the hierarchy.
  // An object without children gives an empty list.
  r.object_property("children", [](const Object& o) {
    std::vector<Ref<Object>> children;
    children.reserve(o.child_count());
    for (const auto& child : o.children()) {
      // Stores handles rather than pointers, which lets a reader notice that a child has since
      // been destroyed.
      children.push_back(child->handle());
    }
    return children;
  });
}

void register_component_properties(Registry& r) {
  PropertyInfo enabled;
  enabled.name = "enabled";
  enabled.type = FieldTraits<bool>::desc();
  enabled.get = [](const Component& c) { return Value(c.enabled()); };
  enabled.set = [](Component& c, const Value& v) {
    // Parsing goes into a local first: a value that is not a boolean throws before the component
    // is touched.
    bool on = false;
    FieldTraits<bool>::from_value(v, on);
    c.set_enabled(on);
  };
  r.common_property(std::move(enabled));

  PropertyInfo object;
  object.name = "object";
  object.type = FieldTraits<Ref<Object>>::desc();
  object.get = [](const Component& c) { return Value(c.object().handle()); };
  // No `set` is assigned, because a component's owning object is not something a caller may
  // change.
  r.common_property(std::move(object));
}

void register_time_globals(Registry& r) {
  r.global(
      "Time", "timeScale", [](World& w) { return w.time().time_scale(); },
      [](World& w, float scale) {
        // The clock itself decides whether the scale is acceptable and reports refusal with false,
        // which becomes an error the caller can read.
        if (!w.time().set_time_scale(scale)) {
          // The cast to int keeps the limit readable, since std::to_string on a float prints six
          // decimals, as in "2.000000".
          throw PropertyError("a time scale must be a finite number of 0 or more, at most " +
                              std::to_string(static_cast<int>(Time::kMaxTimeScale)));
        }
      });
  r.global("Time", "time", [](World& w) { return w.time().time(); });
  r.global("Time", "frameCount", [](World& w) { return w.time().frame_count(); });
  r.global("Time", "realtime", [](World& w) { return w.time().real_time(); });
}

}  // namespace

void register_core_properties(Registry& registry) {
  register_object_properties(registry);
  register_component_properties(registry);
  register_time_globals(registry);
}

}  // namespace engine
