/*
 * Converts between JSON and Value. Reading walks the JSON along its declared type with a Parser,
 * which tracks the place it has reached, such as "[2].target", and puts it in the errors it
 * throws; reference texts go to the caller's resolver. Writing follows the type the Value holds.
 * It describes objects and components as JSON objects, so a written reference cannot be read back
 * as one. Both directions recurse through lists.
 */
#include "platform/scene_io/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/number_text.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"

namespace engine {

using nlohmann::json;

// what() gets place and message joined, while the two are also kept apart so that a caller can put
// its own place in front. The base class is initialised first, so both strings are still whole
// when joined and are moved from only afterwards.
ValueJsonError::ValueJsonError(std::string where, std::string message)
    : std::runtime_error(where.empty() ? message : where + ": " + message),
      where_(std::move(where)),
      message_(std::move(message)) {}

// A component that carries no type of its own is looked up by its C++ class. Callers have to allow
// for null, as handler_call does.
const ComponentType* registered_type_of(const Component& component) {
  if (component.type() != nullptr) {
    return component.type();
  }
  return registry().find(typeid(component));
}

namespace {

// Integers beyond this lose precision as doubles; whole floats past it are rejected.
constexpr double kLargestExactWhole = 9.0e15;
constexpr std::size_t kLongestQuoted = 40;

// The shortest decimal that reads back as the same float, so 0.1f reports as 0.1.
double tidy_float(float value) {
#ifdef __EMSCRIPTEN__
  // No floating-point to_chars in the browser build's C++ library.
  return std::strtod(number_text(value).c_str(), nullptr);
#else
  // Widening 0.1f directly gives 0.10000000149011612. Printing the float in its fewest digits
  // gives "0.1", and reading that text as a double gives 0.1.
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  // from_chars leaves `out` untouched on an error, so the plainly widened value is the fallback.
  double out = static_cast<double>(value);
  std::from_chars(buffer, printed.ptr, out);
  return out;
#endif
}

json number_to_json(double value) {
  // The range is tested before the cast, because converting a finite double beyond float's range
  // is undefined. NaN and infinities skip the block too.
  if (std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max()) {
    const float narrow = static_cast<float>(value);
    // Only a double that is exactly a float gets the short form: 0.1f held as a double is written
    // as 0.1. A value with more precision than a float fails the comparison and is written
    // unchanged.
    if (static_cast<double>(narrow) == value) {
      return tidy_float(narrow);
    }
  }
  return value;
}

json object_to_json(const Ref<Object>& ref) {
  const Object* object = ref.get();
  if (object == nullptr) {
    return nullptr;
  }
  return {{"object", object->name()}, {"path", object->path()}, {"active", object->active_self()}};
}

json component_to_json(const Ref<Component>& ref) {
  const Component* component = ref.get();
  if (component == nullptr) {
    return nullptr;
  }
  return {{"type", std::string(component->type_name())},
          {"object", component->object().path()},
          {"enabled", component->enabled()}};
}

std::string expected_text(const TypeDesc& type) {
  switch (type.kind) {
    case ValueKind::boolean:
      return "a boolean";
    case ValueKind::integer:
      return "an integer";
    case ValueKind::real:
      return "a number";
    case ValueKind::string:
      return "a string";
    case ValueKind::vec3:
      return "a vector [x, y, z]";
    case ValueKind::color:
      return "a colour [r, g, b] or [r, g, b, a]";
    case ValueKind::object_ref:
      return "an object reference (\"/Path\" or \"#id\") or null";
    case ValueKind::component_ref:
      return "a reference to a " + type.describe() +
             " (\"/Path:Type\", \"#id:Type\" or \"/Path\") or null";
    case ValueKind::handler_call:
      return "a handler binding {\"target\", \"method\", \"arg\"}";
    case ValueKind::list:
      return "an array (" + type.describe() + ")";
  }
  return "a value";
}

/// Walks a JSON value along its declared type, keeping the location for errors.
class Parser {
 public:
  // The resolver is held by reference and must outlive the parser. value_from_json creates and
  // uses its parser within one expression, so the caller's resolver is still there.
  explicit Parser(const ReferenceResolver& resolve) : resolve_(resolve) {}

  Value parse(const json& j, const TypeDesc& type) {
    switch (type.kind) {
      case ValueKind::boolean:
        if (!j.is_boolean()) {
          mismatch(j, type);
        }
        return j.get<bool>();
      case ValueKind::integer:
        return integer(j, type);
      case ValueKind::real:
        if (!j.is_number()) {
          mismatch(j, type);
        }
        // A number written without a fraction or exponent, such as 3, is stored as a 64-bit
        // integer even for a real field, after the same range check as an integer field.
        if (j.is_number_float()) {
          return j.get<double>();
        }
        return integer(j, type);
      case ValueKind::string:
        if (!j.is_string()) {
          mismatch(j, type);
        }
        return j.get<std::string>();
      case ValueKind::vec3:
        return vec3(j, type);
      case ValueKind::color:
        return color(j, type);
      case ValueKind::object_ref:
      case ValueKind::component_ref:
        return reference(j, type);
      case ValueKind::handler_call:
        return handler_call(j, type);
      case ValueKind::list:
        return list(j, type);
    }
    mismatch(j, type);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw ValueJsonError(where_, message);
  }
  [[noreturn]] void mismatch(const json& j, const TypeDesc& type) const {
    fail("expected " + expected_text(type) + ", found " + describe_json(j));
  }

  Value integer(const json& j, const TypeDesc& type) {
    // Unsigned is tested first because is_number_integer is true for unsigned values as well.
    // 9223372036854775808 is one past the largest signed value and would turn negative in the
    // cast, so it is refused.
    if (j.is_number_unsigned()) {
      if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        fail("integer " + j.dump() + " is out of range");
      }
      return static_cast<std::int64_t>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
      return j.get<std::int64_t>();
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      // Accepts whole numbers in float form, such as 3.0 or 1e3, and refuses 3.5. The size limit
      // also keeps the cast within the 64-bit range, where it is defined.
      if (std::floor(d) == d && std::abs(d) < kLargestExactWhole) {
        return static_cast<std::int64_t>(d);
      }
    }
    mismatch(j, type);
  }

  float component_float(const json& j, const TypeDesc& type) {
    if (!j.is_number()) {
      mismatch(j, type);
    }
    const double d = j.get<double>();
    // 1e39 is beyond the largest float, about 3.4e38, and has to be refused before the cast, which
    // would be undefined. Smaller values are rounded to a float.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      fail("number " + j.dump() + " is out of range");
    }
    return static_cast<float>(d);
  }

  Value vec3(const json& j, const TypeDesc& type) {
    if (!j.is_array() || j.size() != 3) {
      mismatch(j, type);
    }
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
      const json& entry = j[static_cast<std::size_t>(i)];
      // Tested here although component_float tests it again, because the message differs: for [1,
      // "a", 2] this one reports the whole value, "an array of 3", rather than the single entry.
      if (!entry.is_number()) {
        mismatch(j, type);
      }
      out[i] = component_float(entry, type);
    }
    return out;
  }

  Value color(const json& j, const TypeDesc& type) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
      mismatch(j, type);
    }
    for (const json& entry : j) {
      if (!entry.is_number()) {
        mismatch(j, type);
      }
    }
    Color out;
    out.r = component_float(j[0], type);
    out.g = component_float(j[1], type);
    out.b = component_float(j[2], type);
    // With three entries, alpha keeps the value that a new Color has.
    if (j.size() == 4) {
      out.a = component_float(j[3], type);
    }
    return out;
  }

  Value reference(const json& j, const TypeDesc& type) {
    // Null means a reference to nothing and gives an empty Value without asking the resolver.
    if (j.is_null()) {
      return {};
    }
    if (!j.is_string()) {
      mismatch(j, type);
    }
    Value resolved;
    // The resolver does not know the place inside the JSON, so its errors are thrown again with
    // this parser's place. ValueJsonError has to be caught before std::exception: its message()
    // leaves out any place the resolver gave, while what() would include it.
    try {
      resolved = resolve_(j.get<std::string>(), type);
    } catch (const ValueJsonError& e) {
      fail(e.message());
    } catch (const std::exception& e) {
      fail(e.what());
    }
    // The resolver comes from the caller, so the kind of its answer is checked. An empty Value
    // passes and is treated like a null reference.
    if (!resolved.is_null() && !resolved.is<Ref<Object>>() && !resolved.is<Ref<Component>>()) {
      fail("reference " + describe_json(j) + " did not resolve to an object or a component");
    }
    return resolved;
  }

  // Reads {"target": "/Door:Lock", "method": "open", "arg": 2} into a list of three values in
  // fixed order: target, method name, argument. The target is resolved first because its type
  // decides which methods exist, and the method decides which argument fits.
  Value handler_call(const json& j, const TypeDesc& type) {
    if (!j.is_object()) {
      mismatch(j, type);
    }
    for (const auto& [key, unused] : j.items()) {
      if (key != "target" && key != "method" && key != "arg") {
        fail("unknown key \"" + key + "\" in a handler binding (it has target, method and arg)");
      }
    }
    // Each part appends its key to where_ and cuts it back to this length when done. A throw
    // leaves where_ as it is, so a parser must not be used again after an error.
    const std::size_t base = where_.size();
    if (!j.contains("target")) {
      fail("a handler binding needs a \"target\"");
    }
    where_ += ".target";
    // The type names no component class, so by the rule of resolve_in_tree a target may be any
    // component, and "/Door" alone takes the first one on that object.
    static const TypeDesc any_component{ValueKind::component_ref, {}, {}};
    Value target = reference(j["target"], any_component);
    where_.resize(base);

    where_ += ".method";
    if (!j.contains("method") || !j["method"].is_string() ||
        j["method"].get<std::string>().empty()) {
      fail("expected a handler name, found " +
           (j.contains("method") ? describe_json(j["method"]) : std::string("nothing")));
    }
    const std::string method = j["method"].get<std::string>();
    // Stays null when the target is null or holds no live component. The method name is then
    // accepted without a lookup, and the argument is checked only loosely.
    const HandlerInfo* handler = nullptr;
    if (const auto* ref = target.get_if<Ref<Component>>()) {
      if (const Component* component = ref->get()) {
        const ComponentType* target_type = registered_type_of(*component);
        handler = target_type != nullptr ? target_type->find_handler(method) : nullptr;
        if (handler == nullptr) {
          fail(std::string(target_type != nullptr ? target_type->name : "the target") +
               " has no handler \"" + method + "\"");
        }
      }
    }
    where_.resize(base);

    where_ += ".arg";
    // A missing "arg" is treated as null: a handler without an argument accepts that, while one
    // that takes a string or a number refuses it.
    const json none;
    const json& arg = j.contains("arg") ? j["arg"] : none;
    Value argument = handler != nullptr ? checked_argument(arg, *handler) : loose_argument(arg);
    where_.resize(base);
    return Value::List{std::move(target), Value(method), std::move(argument)};
  }

  // Without a live target the argument only has to be one of the kinds a handler takes.
  Value loose_argument(const json& arg) {
    if (arg.is_null()) {
      return {};
    }
    if (arg.is_string()) {
      return arg.get<std::string>();
    }
    // Floats are tested first because is_number is true for them too. Here 2.0 stays a double,
    // whereas 2 goes through the int range check.
    if (arg.is_number_float()) {
      return arg.get<double>();
    }
    if (arg.is_number()) {
      return int_argument(arg);
    }
    fail("expected a string, an integer or a number, found " + describe_json(arg));
  }

  Value checked_argument(const json& arg, const HandlerInfo& handler) {
    const std::string who = "handler \"" + handler.name + "\"";
    switch (handler.arg) {
      case ArgKind::none:
        if (!arg.is_null()) {
          fail(who + " takes no argument, found " + describe_json(arg));
        }
        return {};
      case ArgKind::string:
        if (!arg.is_string()) {
          fail(who + " takes a string argument, found " + describe_json(arg));
        }
        return arg.get<std::string>();
      case ArgKind::integer:
        // A whole float is accepted for an integer handler, so 2.0 arrives as 2, while 2.5 is
        // refused.
        if (!arg.is_number() ||
            (arg.is_number_float() && std::floor(arg.get<double>()) != arg.get<double>())) {
          fail(who + " takes an integer argument, found " + describe_json(arg));
        }
        return int_argument(arg);
      case ArgKind::real:
        if (!arg.is_number()) {
          fail(who + " takes a number argument, found " + describe_json(arg));
        }
        // An integer is converted as well, so 3 reaches a number handler as the double 3.0, unlike
        // in a real field, which keeps it an integer.
        return arg.get<double>();
    }
    return {};
  }

  // Handlers take a C++ int.
  Value int_argument(const json& arg) {
    // A double holds every 32-bit int exactly, so the comparison is precise: 2147483647 passes and
    // 2147483648 fails. The accepted number is still stored as a 64-bit integer, the only integer
    // kind a Value has here.
    const double d = arg.get<double>();
    if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max())) {
      fail("integer argument " + arg.dump() + " is out of range");
    }
    return static_cast<std::int64_t>(d);
  }

  Value list(const json& j, const TypeDesc& type) {
    // A list type without an element type gives nothing to read the entries by, so it is reported
    // as a mismatch even for an array.
    if (!j.is_array() || type.element == nullptr) {
      mismatch(j, type);
    }
    Value::List out;
    out.reserve(j.size());
    const std::size_t base = where_.size();
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Places build up through nested lists: entry 1 inside entry 2 is reported as "[2][1]".
      // Cutting back after each entry keeps one index from following another.
      where_ += "[" + std::to_string(i) + "]";
      out.push_back(parse(j[i], *type.element));
      where_.resize(base);
    }
    return out;
  }

  const ReferenceResolver& resolve_;
  std::string where_;
};

}  // namespace

json value_to_json(const Value& value) {
  // The branch is chosen at compile time for each type a Value can hold. The last one takes
  // whatever is not named above it, which is the list, so a new kind of value needs its own branch
  // before that.
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> ||
                             std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, double>) {
          return number_to_json(v);
        } else if constexpr (std::is_same_v<T, Vec3>) {
          return json::array({tidy_float(v.x), tidy_float(v.y), tidy_float(v.z)});
        } else if constexpr (std::is_same_v<T, Color>) {
          return json::array({tidy_float(v.r), tidy_float(v.g), tidy_float(v.b), tidy_float(v.a)});
        } else if constexpr (std::is_same_v<T, Ref<Object>>) {
          return object_to_json(v);
        } else if constexpr (std::is_same_v<T, Ref<Component>>) {
          return component_to_json(v);
        } else {
          json out = json::array();
          for (const Value& entry : v) {
            out.push_back(value_to_json(entry));
          }
          return out;
        }
      },
      value.data);
}

Value value_from_json(const json& json_value, const TypeDesc& type,
                      const ReferenceResolver& resolve) {
  return Parser(resolve).parse(json_value, type);
}

// Scalars are shown in full, long strings are cut, and arrays and objects are only summed up,
// which keeps an error line short whatever the file holds.
std::string describe_json(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return j.dump();
    case json::value_t::string: {
      // A cut may split a UTF-8 sequence; the dump replaces what is left of it.
      const std::string& text = j.get_ref<const std::string&>();
      // The limit counts bytes, not characters. A string of 41 bytes is shown as its first 40 in
      // quotes with "..." after the closing quote; one of 40 is shown whole.
      const bool cut = text.size() > kLongestQuoted;
      const json shown = cut ? json(text.substr(0, kLongestQuoted)) : j;
      // The replace handler is needed because dump by default throws on invalid UTF-8, and that
      // exception would take the place of the message being built.
      return shown.dump(-1, ' ', false, json::error_handler_t::replace) + (cut ? "..." : "");
    }
    case json::value_t::array:
      return "an array of " + std::to_string(j.size());
    case json::value_t::object:
      return "an object";
    default:
      return "binary data";
  }
}

}  // namespace engine
