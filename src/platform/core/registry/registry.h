#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry/field_traits.h"
#include "platform/core/registry/handler_call.h"
#include "platform/core/registry/value.h"
#include "platform/sequence/sequence.h"
#include "platform/sequence/sequence_handle.h"

namespace engine {

class World;

/// A property that cannot be read or written now: the service it lives in is
/// missing, or the class's own setter refused the value. The message says why.
class PropertyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldInfo {
  std::string name;
  TypeDesc type;
  /// Private state: the protocol reads it; scene files and `set` may not write it.
  bool read_only = false;
  std::function<Value(const Component&)> get;
  /// Throws FieldError when the value does not fit the field.
  std::function<void(Component&, const Value&)> set;
  /// Points handles into a copied subtree at the copy.
  std::function<void(Component&, const HandleRemap&)> remap;
};

struct HandlerInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  /// Returns the handler's result, or a null Value for void handlers.
  std::function<Value(Component&, const Arg&)> call;
};

/// An engine property of a component type: read through the class's getter
/// and, where settable, written through the class's own setter, so the
/// protocol obeys the same rules as game code.
struct PropertyInfo {
  std::string name;
  TypeDesc type;
  std::function<Value(const Component&)> get;
  /// Empty for read-only properties. Throws FieldError or PropertyError.
  std::function<void(Component&, const Value&)> set;
  /// A keyed property reads one more `.NAME` after it (an animator's `bool.NAME`).
  std::function<Value(const Component&, std::string_view key)> get_keyed;
  /// The field this property is another name for, when it is an alias.
  std::string alias_of;

  bool settable() const { return static_cast<bool>(set); }
  bool keyed() const { return static_cast<bool>(get_keyed); }
};

/// A property of every object (`active`, `position`, ...), or a shortcut to
/// one of its components (`button`, `slider`, ...).
struct ObjectPropertyInfo {
  std::string name;
  TypeDesc type;
  std::function<Value(const Object&)> get;
  /// Empty for read-only properties.
  std::function<void(Object&, const Value&)> set;
};

/// A global of the engine's services (`Time.timeScale`, `Device.ramMB`),
/// read from the world that owns them.
struct GlobalInfo {
  std::string group;
  std::string name;
  TypeDesc type;
  /// Throws PropertyError when the service is not in this world.
  std::function<Value(World&)> get;
  /// Empty for read-only globals.
  std::function<void(World&, const Value&)> set;

  std::string full_name() const { return group + "." + name; }
};

struct SequenceInfo {
  std::string name;
  std::function<Sequence(Component&)> make;
  /// True for the handle of the method it was registered from.
  std::function<bool(const SequenceHandle&)> made_by;
};

struct StaticInfo {
  std::string name;
  TypeDesc type;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  std::function<void()> reset;
};

/// A registered component type: exact name, fields, handlers, sequences and
/// static fields, plus how to make and copy one.
struct ComponentType {
  std::string name;
  std::type_index cpp_type = std::type_index(typeid(void));
  std::uint16_t hooks = 0;
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::function<bool(const Component&)> matches;
  std::vector<FieldInfo> fields;
  std::vector<PropertyInfo> properties;
  std::vector<HandlerInfo> handlers;
  std::vector<SequenceInfo> sequences;
  std::vector<StaticInfo> statics;

  // Lookups search this type, then its registered base.
  const FieldInfo* find_field(std::string_view field_name) const;
  const PropertyInfo* find_property(std::string_view property_name) const;
  const HandlerInfo* find_handler(std::string_view handler_name) const;
  const SequenceInfo* find_sequence(std::string_view sequence_name) const;
  const SequenceInfo* find_sequence(const SequenceHandle& sequence) const;
  const StaticInfo* find_static(std::string_view static_name) const;
};

template <class T>
class TypeBuilder;

/// Every component type the scenes, UI bindings, delayed calls, sequences by
/// name and the automation protocol can name.
class Registry {
 public:
  /// Registers T under `name`; registering the same name twice is a
  /// programming error (asserted).
  template <class T>
  TypeBuilder<T> component(std::string name);

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(const std::type_info& type) const;
  const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }
  /// The registered type of `component`: the one it was made as, else the
  /// most derived registered type it is an instance of; nullptr when none.
  const ComponentType* type_of(const Component& component) const;

  /// A property of every object; `get(const Object&)` returns a value that
  /// FieldTraits knows, `set(Object&, that type)` writes it.
  template <class Get>
  void object_property(std::string name, Get get);
  template <class Get, class Set>
  void object_property(std::string name, Get get, Set set);
  const ObjectPropertyInfo* find_object_property(std::string_view name) const;
  const std::vector<ObjectPropertyInfo>& object_properties() const { return object_properties_; }

  /// A property of every component (`enabled`, `object`), answered after the
  /// type's own properties and fields.
  void common_property(PropertyInfo info);
  const PropertyInfo* find_common_property(std::string_view name) const;
  const std::vector<PropertyInfo>& common_properties() const { return common_properties_; }

  /// A global `group.name`; `get(World&)` returns a value FieldTraits knows,
  /// `set(World&, that type)` writes it.
  template <class Get>
  void global(std::string group, std::string name, Get get);
  template <class Get, class Set>
  void global(std::string group, std::string name, Get get, Set set);
  const GlobalInfo* find_global(std::string_view group, std::string_view name) const;
  bool is_global_group(std::string_view group) const;
  const std::vector<GlobalInfo>& globals() const { return globals_; }

  /// Adds a reset step for statics that are not registered fields.
  void add_reset(std::function<void()> reset);
  /// Puts every registered static back to its start value (between tests).
  void reset_statics();

 private:
  ComponentType& add_type(std::string name, std::type_index cpp_type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> by_name_;
  std::unordered_map<std::type_index, ComponentType*> by_cpp_type_;
  std::vector<std::function<void()>> resets_;
  std::vector<ObjectPropertyInfo> object_properties_;
  std::vector<PropertyInfo> common_properties_;
  std::vector<GlobalInfo> globals_;
};

/// The registry of the process.
Registry& registry();

namespace detail {

template <class A>
ArgKind arg_kind() {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
    return ArgKind::string;
  } else if constexpr (std::is_same_v<Plain, int>) {
    return ArgKind::integer;
  } else {
    static_assert(std::is_same_v<Plain, float>, "handlers take no argument or a string/int/float");
    return ArgKind::real;
  }
}

template <class A>
std::remove_cvref_t<A> arg_value(const Arg& arg) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
      return Plain(*s);
    }
    throw FieldError("handler expects a string argument");
  } else if constexpr (std::is_same_v<Plain, int>) {
    if (const auto* i = std::get_if<int>(&arg)) {
      return *i;
    }
    throw FieldError("handler expects an int argument");
  } else {
    if (const auto* f = std::get_if<float>(&arg)) {
      return *f;
    }
    if (const auto* i = std::get_if<int>(&arg)) {
      return static_cast<float>(*i);
    }
    throw FieldError("handler expects a float argument");
  }
}

template <class R>
Value result_value(R&& result) {
  return FieldTraits<std::remove_cvref_t<R>>::to_value(result);
}

/// The plain type a getter returns when called with `Arg`.
template <class Get, class... Arg>
using got_t = std::remove_cvref_t<std::invoke_result_t<Get, Arg...>>;

/// Parses `v` as the getter's type and hands it to `set(target, parsed)`.
template <class R, class Set, class Target>
void set_parsed(const Set& set, Target& target, const Value& v) {
  R parsed{};
  FieldTraits<R>::from_value(v, parsed);
  std::invoke(set, target, std::move(parsed));
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(Registry& registry, ComponentType& type) : registry_(registry), type_(type) {}

  /// A field that scene files set and the protocol reads and writes.
  template <class C, class F>
  requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, F C::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.type = FieldTraits<F>::desc();
    info.get = [member](const Component& c) {
      return FieldTraits<F>::to_value(static_cast<const T&>(c).*member);
    };
    info.set = [member](Component& c, const Value& v) {
      FieldTraits<F>::from_value(v, static_cast<T&>(c).*member);
    };
    info.remap = [member](Component& c, const HandleRemap& map) {
      FieldTraits<F>::remap(static_cast<T&>(c).*member, map);
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  /// A field read from `member` but written through `apply(T&, F)`, so that
  /// scene data and the protocol obey the same rules as game code.
  template <class C, class F, class Apply>
  requires(std::is_base_of_v<C, T>&& std::is_invocable_v<Apply, T&, F>)
      TypeBuilder& field(std::string name, F C::*member, Apply apply) {
    field(std::move(name), member);
    type_.fields.back().set = [apply](Component& c, const Value& v) {
      F parsed{};
      FieldTraits<F>::from_value(v, parsed);
      apply(static_cast<T&>(c), parsed);
    };
    return *this;
  }

  /// A read-only engine property: `get` is a const member function or a
  /// callable taking `const T&`.
  template <class Get>
  requires std::is_invocable_v<Get, const T&> TypeBuilder& property(std::string name, Get get) {
    using R = detail::got_t<Get, const T&>;
    PropertyInfo info;
    info.name = std::move(name);
    info.type = FieldTraits<R>::desc();
    info.get = [get](const Component& c) {
      return FieldTraits<R>::to_value(std::invoke(get, static_cast<const T&>(c)));
    };
    type_.properties.push_back(std::move(info));
    return *this;
  }

  /// A settable engine property, written through the class's own setter:
  /// `set` is a member function or a callable taking `T&` and the value.
  template <class Get, class Set>
  requires std::is_invocable_v<Get, const T&> TypeBuilder& property(std::string name, Get get,
                                                                    Set set) {
    using R = detail::got_t<Get, const T&>;
    property(std::move(name), get);
    type_.properties.back().set = [set](Component& c, const Value& v) {
      detail::set_parsed<R>(set, static_cast<T&>(c), v);
    };
    return *this;
  }

  /// A read-only property that takes one more `.NAME` after it:
  /// `get(const T&, std::string_view key)`.
  template <class Get>
  requires std::is_invocable_v<Get, const T&, std::string_view> TypeBuilder& keyed_property(
      std::string name, Get get) {
    using R = detail::got_t<Get, const T&, std::string_view>;
    PropertyInfo info;
    info.name = std::move(name);
    info.type = FieldTraits<R>::desc();
    info.get_keyed = [get](const Component& c, std::string_view key) {
      return FieldTraits<R>::to_value(std::invoke(get, static_cast<const T&>(c), key));
    };
    type_.properties.push_back(std::move(info));
    return *this;
  }

  /// Another name for a field registered before: the same getter and setter.
  TypeBuilder& alias(std::string name, std::string_view field_name) {
    const FieldInfo* field = type_.find_field(field_name);
    assert(field != nullptr && "alias of an unregistered field");
    PropertyInfo info;
    info.name = std::move(name);
    info.type = field->type;
    info.get = field->get;
    if (!field->read_only) {
      info.set = field->set;
    }
    info.alias_of = field->name;
    type_.properties.push_back(std::move(info));
    return *this;
  }

  /// An object property `name` that names the object's first T (null when
  /// it has none): `/Canvas/Play.button`.
  TypeBuilder& shortcut(std::string name) {
    registry_.object_property(std::move(name),
                              [](const Object& o) { return Ref<T>(o.get_component<T>()); });
    return *this;
  }

  /// Private state of the class: registered so the protocol and the schema see
  /// it, but no scene file or protocol `set` may write it.
  template <class C, class F>
  requires std::is_base_of_v<C, T> TypeBuilder& state(std::string name, F C::*member) {
    field(std::move(name), member);
    type_.fields.back().read_only = true;
    return *this;
  }

  /// A handler with no argument or one string, int or float argument.
  template <class C, class R, class... A>
  requires(std::is_base_of_v<C, T> &&
           sizeof...(A) <= 1) TypeBuilder& handler(std::string name, R (C::*method)(A...)) {
    HandlerInfo info;
    info.name = std::move(name);
    if constexpr (sizeof...(A) == 1) {
      info.arg = detail::arg_kind<A...>();
    }
    info.call = [method](Component& c, const Arg& arg) -> Value {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(A) == 0) {
        if constexpr (std::is_void_v<R>) {
          (self.*method)();
          return {};
        } else {
          return detail::result_value((self.*method)());
        }
      } else {
        if constexpr (std::is_void_v<R>) {
          (self.*method)(detail::arg_value<A...>(arg));
          return {};
        } else {
          return detail::result_value((self.*method)(detail::arg_value<A...>(arg)));
        }
      }
    };
    type_.handlers.push_back(std::move(info));
    return *this;
  }

  /// A timed sequence that can be started by name, or in game code by its
  /// handle (`start_sequence(&Type::method)`), which runs it under `name`.
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& sequence(std::string name,
                                                         Sequence (C::*method)()) {
    type_.sequences.push_back(
        {std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); },
         [method](const SequenceHandle& handle) { return handle.names(method); }});
    return *this;
  }

  /// A static field of the type, read and set as `Type::name`; reset to its
  /// value-initialised start value between tests.
  template <class F>
  TypeBuilder& static_field(std::string name, F* variable) {
    StaticInfo info;
    info.name = std::move(name);
    info.type = FieldTraits<F>::desc();
    info.get = [variable] { return FieldTraits<F>::to_value(*variable); };
    info.set = [variable](const Value& v) { FieldTraits<F>::from_value(v, *variable); };
    info.reset = [variable] { *variable = F{}; };
    type_.statics.push_back(std::move(info));
    return *this;
  }

  /// Inherits the fields and handlers registered for base class B.
  template <class B>
  requires std::is_base_of_v<B, T> TypeBuilder& base() {
    type_.base = registry_.find(typeid(B));
    return *this;
  }

 private:
  Registry& registry_;
  ComponentType& type_;
};

template <class Get>
void Registry::object_property(std::string name, Get get) {
  using R = detail::got_t<Get, const Object&>;
  ObjectPropertyInfo info;
  info.name = std::move(name);
  info.type = FieldTraits<R>::desc();
  info.get = [get](const Object& o) { return FieldTraits<R>::to_value(std::invoke(get, o)); };
  object_properties_.push_back(std::move(info));
}

template <class Get, class Set>
void Registry::object_property(std::string name, Get get, Set set) {
  using R = detail::got_t<Get, const Object&>;
  object_property(std::move(name), get);
  object_properties_.back().set = [set](Object& o, const Value& v) {
    detail::set_parsed<R>(set, o, v);
  };
}

template <class Get>
void Registry::global(std::string group, std::string name, Get get) {
  using R = detail::got_t<Get, World&>;
  GlobalInfo info;
  info.group = std::move(group);
  info.name = std::move(name);
  info.type = FieldTraits<R>::desc();
  info.get = [get](World& w) { return FieldTraits<R>::to_value(std::invoke(get, w)); };
  globals_.push_back(std::move(info));
}

template <class Get, class Set>
void Registry::global(std::string group, std::string name, Get get, Set set) {
  using R = detail::got_t<Get, World&>;
  global(std::move(group), std::move(name), get);
  globals_.back().set = [set](World& w, const Value& v) { detail::set_parsed<R>(set, w, v); };
}

template <class T>
TypeBuilder<T> Registry::component(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  ComponentType& type = add_type(std::move(name), std::type_index(typeid(T)));
  type.hooks = hook_mask<T>();
  if constexpr (std::is_default_constructible_v<T>) {
    type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  if constexpr (std::is_copy_constructible_v<T>) {
    type.clone = [](const Component& original) {
      return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(original)));
    };
  }
  type.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return TypeBuilder<T>(*this, type);
}

}  // namespace engine
