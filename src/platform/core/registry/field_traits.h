/*
 * Maps C++ field types to and from the dynamic Value through one trait specialisation per kind of
 * type. Each offers the same four operations: describe the type, read it, write it with checks,
 * and redirect handles after a subtree copy. Containers and handler bindings delegate to the
 * traits of what they hold, so support for a new element type also gives lists of it. A failed
 * write throws FieldError and leaves the field as it was. Remapping does nothing for types that
 * hold no handles.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/registry/handler_call.h"
#include "platform/core/registry/value.h"

namespace engine {

/// Thrown by field setters when a value has the wrong type.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Old-to-new handle ids of a copied subtree.
struct HandleRemap {
  // Packs the index into the high 32 bits and the generation below it: index 2 with generation 5
  // gives 8589934597. Including the generation keeps an old handle from matching a newer occupant
  // of the same slot.
  static std::uint64_t key(HandleId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  }
  // Objects and components have separate maps, since an object id and a component id may hold the
  // same numbers.
  std::unordered_map<std::uint64_t, HandleId> objects;
  std::unordered_map<std::uint64_t, HandleId> components;
};

// The noreturn mark matters to callers: they dereference a pointer right after a null check that
// ends in this call.
[[noreturn]] void throw_field_error(const std::string& message);
/// The registered name of a component type, for error messages and docs.
std::string registered_name_of(const std::type_info& type);
/// Encodes and decodes a HandlerCall as a Value (a list: target, method, argument).
Value handler_call_to_value(const HandlerCall& call);
HandlerCall handler_call_from_value(const Value& value);

/// How one C++ field type maps to a Value: its kind, reading, setting and
/// handle remapping for copies. Specialised for every supported type.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static TypeDesc desc() { return {ValueKind::boolean, {}, {}}; }
  static Value to_value(bool v) { return v; }
  static void from_value(const Value& v, bool& out) {
    if (const auto* b = v.get_if<bool>()) {
      out = *b;
      return;
    }
    throw_field_error("expects a boolean");
  }
  static void remap(bool&, const HandleRemap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static TypeDesc desc() { return {ValueKind::integer, {}, {}}; }
  static Value to_value(T v) { return static_cast<std::int64_t>(v); }
  static void from_value(const Value& v, T& out) {
    std::int64_t whole = 0;
    // Whole doubles are accepted too, so 3.0 becomes 3 while 3.5 throws. The 9.0e15 bound stays
    // below 2^53, where doubles still represent each integer exactly, and it also rejects
    // infinity. NaN fails the floor comparison.
    if (const auto* i = v.get_if<std::int64_t>()) {
      whole = *i;
    } else if (const auto* d = v.get_if<double>();
               d != nullptr && std::floor(*d) == *d && std::abs(*d) < 9.0e15) {
      whole = static_cast<std::int64_t>(*d);
    } else {
      throw_field_error("expects an integer");
    }
    // Refuses what a narrower field cannot hold: 300 for a std::uint8_t throws instead of wrapping
    // to 44. The field is assigned only after this check.
    if (whole < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        whole > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      throw_field_error("integer out of range");
    }
    out = static_cast<T>(whole);
  }
  static void remap(T&, const HandleRemap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static TypeDesc desc() { return {ValueKind::integer, {}, {}}; }
  static Value to_value(T v) { return static_cast<std::int64_t>(v); }
  static void from_value(const Value& v, T& out) {
    std::int64_t raw = 0;
    // Reuses the 64-bit integer rules, so an enum is written by number and 2.0 is accepted as 2.
    FieldTraits<std::int64_t>::from_value(v, raw);
    out = static_cast<T>(raw);
  }
  static void remap(T&, const HandleRemap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static TypeDesc desc() { return {ValueKind::real, {}, {}}; }
  // Widening keeps the stored float exactly, which can show its rounding: 0.1f reads as about
  // 0.10000000149.
  static Value to_value(T v) { return static_cast<double>(v); }
  static void from_value(const Value& v, T& out) {
    if (const auto* d = v.get_if<double>()) {
      out = static_cast<T>(*d);
    } else if (const auto* i = v.get_if<std::int64_t>()) {
      out = static_cast<T>(*i);
    } else {
      throw_field_error("expects a number");
    }
  }
  static void remap(T&, const HandleRemap&) {}
};

template <>
struct FieldTraits<std::string> {
  static TypeDesc desc() { return {ValueKind::string, {}, {}}; }
  static Value to_value(const std::string& v) { return v; }
  static void from_value(const Value& v, std::string& out) {
    if (const auto* s = v.get_if<std::string>()) {
      out = *s;
      return;
    }
    throw_field_error("expects a string");
  }
  static void remap(std::string&, const HandleRemap&) {}
};

template <>
struct FieldTraits<Vec3> {
  static TypeDesc desc() { return {ValueKind::vec3, {}, {}}; }
  static Value to_value(Vec3 v) { return v; }
  static void from_value(const Value& v, Vec3& out) {
    if (const auto* p = v.get_if<Vec3>()) {
      out = *p;
      return;
    }
    throw_field_error("expects a vector [x, y, z]");
  }
  static void remap(Vec3&, const HandleRemap&) {}
};

template <>
struct FieldTraits<Color> {
  static TypeDesc desc() { return {ValueKind::color, {}, {}}; }
  static Value to_value(Color v) { return v; }
  static void from_value(const Value& v, Color& out) {
    if (const auto* c = v.get_if<Color>()) {
      out = *c;
      return;
    }
    throw_field_error("expects a colour [r, g, b, a]");
  }
  static void remap(Color&, const HandleRemap&) {}
};

template <>
struct FieldTraits<Ref<Object>> {
  static TypeDesc desc() { return {ValueKind::object_ref, {}, {}}; }
  static Value to_value(const Ref<Object>& v) { return v; }
  static void from_value(const Value& v, Ref<Object>& out) {
    // Null is a valid value and clears the reference.
    if (v.is_null()) {
      out = {};
    } else if (const auto* o = v.get_if<Ref<Object>>()) {
      out = *o;
    } else if (const auto* c = v.get_if<Ref<Component>>()) {
      // A component stands for its object, as a scene author would expect.
      Component* target = c->get();
      // A component that is already gone yields an empty reference, not an error.
      out = target != nullptr ? Ref<Object>(&target->object()) : Ref<Object>();
    } else {
      throw_field_error("expects an object");
    }
  }
  static void remap(Ref<Object>& ref, const HandleRemap& map) {
    auto it = map.objects.find(HandleRemap::key(ref.id()));
    // An id missing from the map belongs to an object outside the copied subtree, so the copy goes
    // on pointing at the same object as the original.
    if (it != map.objects.end()) {
      ref = Ref<Object>::from_id(it->second);
    }
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static TypeDesc desc() {
    // Carries the type_info beside the name, so the name can be looked up again later, after T has
    // been registered.
    return {ValueKind::component_ref, registered_name_of(typeid(T)), {}, &typeid(T)};
  }
  static Value to_value(const Ref<T>& v) { return Ref<Component>(v); }
  static void from_value(const Value& v, Ref<T>& out) {
    if (v.is_null()) {
      out = {};
      return;
    }
    Ref<Component> any;
    if (const auto* c = v.get_if<Ref<Component>>()) {
      any = *c;
    } else if (const auto* o = v.get_if<Ref<Object>>()) {
      // An object stands for its first component of the wanted type.
      Object* target = o->get();
      // A vanished object clears the field, whereas a live object without the wanted component is
      // an error that names its path.
      if (target == nullptr) {
        out = {};
        return;
      }
      T* found = target->get_component<T>();
      if (found == nullptr) {
        throw_field_error("object " + target->path() + " has no " + registered_name_of(typeid(T)));
      }
      out = Ref<T>(found);
      return;
    } else {
      throw_field_error("expects a " + registered_name_of(typeid(T)));
    }
    // Must come before the cast: a failed cast also gives an empty reference, and the two cases
    // could not be told apart afterwards. An empty input clears the field, a component of the
    // wrong type throws.
    if (!any) {
      out = {};
      return;
    }
    Ref<T> typed = ref_cast<T>(any);
    if (!typed) {
      throw_field_error("expects a " + registered_name_of(typeid(T)));
    }
    out = typed;
  }
  static void remap(Ref<T>& ref, const HandleRemap& map) {
    // Looks in the component map, not the object map. References to components outside the copied
    // subtree are left alone.
    auto it = map.components.find(HandleRemap::key(ref.id()));
    if (it != map.components.end()) {
      ref = Ref<T>::from_id(it->second);
    }
  }
};

template <>
struct FieldTraits<HandlerCall> {
  static TypeDesc desc() { return {ValueKind::handler_call, {}, {}}; }
  static Value to_value(const HandlerCall& v) { return handler_call_to_value(v); }
  // Replaces the whole binding, including its cached registry entry, so the next use looks the
  // handler up afresh.
  static void from_value(const Value& v, HandlerCall& out) { out = handler_call_from_value(v); }
  static void remap(HandlerCall& call, const HandleRemap& map) {
    // Only the target holds a handle; the method name and argument are the same in the copy.
    FieldTraits<Ref<Component>>::remap(call.target, map);
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static TypeDesc desc() {
    // The element description is held by shared pointer because TypeDesc cannot contain itself by
    // value; copies of the description share it.
    return {ValueKind::list, {}, std::make_shared<const TypeDesc>(FieldTraits<E>::desc())};
  }
  static Value to_value(const std::vector<E>& v) {
    Value::List out;
    out.reserve(v.size());
    for (const auto& e : v) {
      out.push_back(FieldTraits<E>::to_value(e));
    }
    return out;
  }
  static void from_value(const Value& v, std::vector<E>& out) {
    const auto* list = v.get_if<Value::List>();
    if (list == nullptr) {
      throw_field_error("expects a list");
    }
    // Parses into a separate vector, so a bad entry halfway through leaves the old list whole. E
    // must be default-constructible for this.
    std::vector<E> parsed(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      try {
        // std::vector<bool> hands out proxy objects that cannot bind to bool&, so each entry is
        // parsed into a real bool first.
        if constexpr (std::is_same_v<E, bool>) {
          bool b = false;
          FieldTraits<bool>::from_value((*list)[i], b);
          parsed[i] = b;
        } else {
          FieldTraits<E>::from_value((*list)[i], parsed[i]);
        }
      } catch (const std::runtime_error& e) {
        // Adds the position to the message. Nested lists stack their prefixes, as in "entry 2:
        // entry 0: expects an integer".
        throw_field_error("entry " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(parsed);
  }
  static void remap(std::vector<E>& v, const HandleRemap& map) {
    // Skips bool lists, whose proxies cannot bind to auto& and which hold no handles.
    if constexpr (!std::is_same_v<E, bool>) {
      for (auto& e : v) {
        FieldTraits<E>::remap(e, map);
      }
    }
  }
};

}  // namespace engine
