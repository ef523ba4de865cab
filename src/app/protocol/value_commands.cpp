/*
 * Reads and writes values by path and calls component handlers. Every command starts by resolving
 * its path in the session's world; JSON is then converted to or from engine values according to
 * the declared type of the target. Bad paths, values and arguments are refused with a
 * CommandError, while an error thrown by a handler itself does not fail the command.
 */
#include "app/protocol/command_table.h"

#include <cmath>
#include <limits>

#include "app/echoed_text.h"
#include "app/paths/path_resolver.h"
#include "platform/core/error_boundary.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

nlohmann::json get(Session& session, const Request& request) {
  const Place place = resolve_path(session.world, request.string("path"));
  return {{"value", engine::value_to_json(place.value)}};
}

nlohmann::json set(Session& session, const Request& request) {
  const std::string path = request.string("path");
  const nlohmann::json& json_value = request.required("value");
  const Place place = resolve_path(session.world, path);
  // Tested before the value is converted, so a read-only path is reported as such even when the
  // value is wrong too.
  if (!place.settable()) {
    throw CommandError("path \"" + echoed(path) + "\" is read-only");
  }
  engine::World& world = session.world;
  engine::Value value;
  try {
    // The place's declared type decides how the JSON is read. Text that stands for an object or
    // component is looked up in the same world through the callback.
    value = engine::value_from_json(json_value, *place.type,
                                    [&world](const std::string& text, const engine::TypeDesc&) {
                                      return resolve_reference(world, text);
                                    });
  } catch (const engine::ValueJsonError& e) {
    throw CommandError("\"value\" for \"" + echoed(path) + "\": " + e.what());
  }
  // Assigning can still refuse a value that converted well; the error is rethrown with the path so
  // both kinds read alike.
  try {
    place.assign(value);
  } catch (const std::runtime_error& e) {
    throw CommandError("\"value\" for \"" + echoed(path) + "\": " + e.what());
  }
  return nlohmann::json::object();
}

std::string describe_kind(engine::ArgKind kind) {
  switch (kind) {
    case engine::ArgKind::none:
      return "no argument";
    case engine::ArgKind::string:
      return "a string";
    case engine::ArgKind::integer:
      return "an integer";
    case engine::ArgKind::real:
      return "a number";
  }
  // Reached only by a value outside the enumerators, as the switch has no default.
  return "an argument";
}

/// The handler's argument from `args`, which holds none or one.
engine::Arg handler_argument(const engine::HandlerInfo& handler, const nlohmann::json& args) {
  const std::size_t wanted = handler.arg == engine::ArgKind::none ? 0 : 1;
  // The count must match exactly: a handler without an argument refuses `[1]`, and one with an
  // argument refuses `[]`.
  if (args.size() != wanted) {
    throw CommandError("handler \"" + handler.name + "\" takes " + describe_kind(handler.arg) +
                       "; \"args\" has " + std::to_string(args.size()));
  }
  if (wanted == 0) {
    return {};
  }
  const nlohmann::json& arg = args[0];
  // Always throws; the Arg return type is there so that it can stand as the other branch of the
  // conditionals below.
  auto refuse = [&]() -> engine::Arg {
    throw CommandError("handler \"" + handler.name + "\" takes " + describe_kind(handler.arg) +
                       ", found " + echoed(engine::describe_json(arg)));
  };
  switch (handler.arg) {
    case engine::ArgKind::string:
      return arg.is_string() ? engine::Arg(arg.get<std::string>()) : refuse();
    case engine::ArgKind::integer: {
      if (!arg.is_number()) {
        return refuse();
      }
      const double d = arg.get<double>();
      // Whole numbers are accepted however they are written: 2.0 becomes 2, while 2.5 is refused.
      // The range test must come before the cast, since converting 3000000000 to a 32-bit int is
      // undefined.
      if (std::floor(d) != d || d < std::numeric_limits<int>::min() ||
          d > std::numeric_limits<int>::max()) {
        return refuse();
      }
      return engine::Arg(static_cast<int>(d));
    }
    case engine::ArgKind::real:
      return arg.is_number() ? engine::Arg(arg.get<float>()) : refuse();
    case engine::ArgKind::none:
      break;
  }
  return {};
}

nlohmann::json call(Session& session, const Request& request) {
  const std::string path = request.string("path");
  const std::string method = request.string("method");
  const nlohmann::json args = request.optional_array("args");
  const Place place = resolve_path(session.world, path);
  const auto* ref = place.value.get_if<engine::Ref<engine::Component>>();
  // A path to an object, a plain value or a component that is gone all end up as null here and
  // share one error.
  engine::Component* component = ref != nullptr ? ref->get() : nullptr;
  if (component == nullptr) {
    throw CommandError("path \"" + echoed(path) + "\" does not name a live component");
  }
  const engine::ComponentType* type = engine::registered_type_of(*component);
  // A component without a registered type is treated like one that lacks the handler.
  const engine::HandlerInfo* handler = type != nullptr ? type->find_handler(method) : nullptr;
  if (handler == nullptr) {
    throw CommandError(component->describe() + " has no handler \"" + echoed(method) + "\"");
  }
  // Built outside the guarded call, so a wrong argument is the caller's error and is answered, not
  // logged.
  const engine::Arg argument = handler_argument(*handler, args);
  engine::Value result;
  // An error inside the handler is the game's: it goes to the log, the call still happened.
  engine::guarded(component, method, [&] { result = handler->call(*component, argument); });
  nlohmann::json answer = nlohmann::json::object();
  // A null result leaves the field out, so the answer is then just "ok".
  if (!result.is_null()) {
    answer["result"] = engine::value_to_json(result);
  }
  return answer;
}

}  // namespace

void add_value_commands(CommandTable& table) {
  table.add("get", get);
  table.add("set", set);
  table.add("call", call);
}

}  // namespace app
