/*
 * Turns pointer and app-pause requests into events on the world. The pointer commands share one
 * route: the request's path is resolved to a component that is a PointerTarget, and the world
 * delivers the event to it. App events need no target and go straight to the world.
 */
#include "app/protocol/command_table.h"

#include "app/echoed_text.h"
#include "app/paths/path_resolver.h"
#include "platform/core/pointer.h"
#include "platform/core/world/world.h"

namespace app {

namespace {

/// The component that takes pointer input at `path`: the component it names,
/// or the first one on the object it names.
engine::Component& pointer_target(engine::World& world, const std::string& path) {
  const Place place = resolve_path(world, path);
  // An object stands for the first PointerTarget in its component list; a later one on the same
  // object must be named by its own path. A reference to nothing live falls through to the error
  // at the end.
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Object>>()) {
    if (const engine::Object* object = ref->get()) {
      for (const auto& component : object->components()) {
        if (dynamic_cast<engine::PointerTarget*>(component.get()) != nullptr) {
          return *component;
        }
      }
      throw CommandError("object " + object->path() + " has no button");
    }
  }
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Component>>()) {
    if (engine::Component* component = ref->get()) {
      if (dynamic_cast<engine::PointerTarget*>(component) == nullptr) {
        throw CommandError(component->describe() + " takes no pointer input");
      }
      return *component;
    }
  }
  throw CommandError("path \"" + echoed(path) + "\" does not name a live object with a button");
}

// The kind is captured by value because the returned command lives on in the table after this
// call.
Command pointer_command(engine::PointerKind kind) {
  return [kind](Session& session, const Request& request) {
    engine::Component& target = pointer_target(session.world, request.string("path"));
    session.world.deliver_pointer_event(target, kind);
    return nlohmann::json::object();
  };
}

nlohmann::json app_event(Session& session, const Request& request) {
  const std::string event = request.string("event");
  if (event != "pause" && event != "resume") {
    throw CommandError("\"event\" must be \"pause\" or \"resume\", found \"" + echoed(event) +
                       "\"");
  }
  // Only two words pass the check above, so whatever is not "pause" is "resume" here.
  session.world.notify_app_paused(event == "pause");
  return nlohmann::json::object();
}

}  // namespace

void add_input_commands(CommandTable& table) {
  table.add("press", pointer_command(engine::PointerKind::down));
  table.add("release", pointer_command(engine::PointerKind::up));
  table.add("click", pointer_command(engine::PointerKind::click));
  table.add("app", app_event);
}

}  // namespace app
