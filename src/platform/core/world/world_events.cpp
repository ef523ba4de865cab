// Input and app events: pointer events queued for the frame, and the app
// going to the background and back.

#include <vector>

#include "platform/core/error_boundary.h"
#include "platform/core/world/world.h"

namespace engine {

// Stores a handle instead of a pointer, so the target may be destroyed between the input and its
// delivery.
void World::queue_pointer_event(Ref<Component> target, PointerKind kind) {
  pointer_events_.push_back({target, kind});
}

void World::deliver_pointer_events() {
  if (pointer_events_.empty()) {
    return;
  }
  // Swapping before the walk means a handler that queues another event appends to the other
  // vector: the loop's iterators stay valid, and the new event waits for the next call.
  delivering_.swap(pointer_events_);
  for (const auto& event : delivering_) {
    // A target destroyed since queueing, perhaps by an earlier event in this batch, resolves to
    // null and its event is dropped silently.
    if (Component* target = event.target.get()) {
      deliver_pointer_event(*target, event.kind);
    }
  }
  delivering_.clear();
}

void World::deliver_pointer_event(Component& target, PointerKind kind) {
  // A cross-cast at run time, since events are queued for a plain Component and whether it takes
  // pointer input is known only here.
  auto* pointer = dynamic_cast<PointerTarget*>(&target);
  if (pointer == nullptr) {
    report_callback_error(&target, "pointer event", "the component takes no pointer input");
    return;
  }
  switch (kind) {
    case PointerKind::down:
      guarded(&target, "pointer down", [&] { pointer->pointer_down(); });
      break;
    case PointerKind::up:
      guarded(&target, "pointer up", [&] { pointer->pointer_up(); });
      break;
    case PointerKind::click:
      guarded(&target, "click", [&] { pointer->pointer_click(); });
      break;
  }
}

void World::notify_app_paused(bool paused) {
  // Collected first: a hook may change the tree it is told from.
  std::vector<Ref<Component>> targets;
  scenes_.for_each_component(ComponentReach::active_objects, [&](Component& component) {
    if (component.is_live()) {
      targets.emplace_back(&component);
    }
    return true;
  });
  for (const auto& ref : targets) {
    // Checked a second time because a hook that ran earlier in this loop may have destroyed or
    // disabled this component.
    if (Component* component = ref.get(); component != nullptr && component->is_live()) {
      guarded(component, paused ? "app paused" : "app resumed",
              [&] { component->on_app_paused(paused); });
    }
  }
}

}  // namespace engine
