#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/core/handler_call.h"
#include "platform/core/value.h"
#include "platform/sequence/sequence.h"

namespace engine {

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

struct SequenceInfo {
  std::string name;
  std::function<Sequence(Component&)> make;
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
  std::vector<HandlerInfo> handlers;
  std::vector<SequenceInfo> sequences;
  std::vector<StaticInfo> statics;

  // Lookups search this type, then its registered base.
  const FieldInfo* find_field(std::string_view field_name) const;
  const HandlerInfo* find_handler(std::string_view handler_name) const;
  const SequenceInfo* find_sequence(std::string_view sequence_name) const;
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

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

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

  /// A timed sequence that can be started by name.
  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& sequence(std::string name,
                                                         Sequence (C::*method)()) {
    type_.sequences.push_back(
        {std::move(name), [method](Component& c) { return (static_cast<T&>(c).*method)(); }});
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
    type_.base = registry().find(typeid(B));
    return *this;
  }

 private:
  ComponentType& type_;
};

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
  return TypeBuilder<T>(type);
}

}  // namespace engine
