// Lifecycle: components going live and dormant, starts, destroyed hooks and
// the destruction queued during a frame.

#include <vector>

#include "platform/core/error_boundary.h"
#include "platform/core/world/delayed_calls.h"
#include "platform/core/world/world.h"
#include "platform/sequence/scheduler.h"

namespace engine {

// The created hook runs once per component, even if it is disabled. The flag is set before the
// call, so a hook that triggers activation again does not run it twice.
void World::on_component_activated(Component& component) {
  if (!component.created_) {
    component.created_ = true;
    guarded(&component, "created", [&] { component.on_created(); });
  }
  // Tested after the created hook, which may itself have disabled the component, made it live or
  // queued its destruction.
  if (component.enabled_ && !component.live_ && !component.destroy_queued_ &&
      component.object_->active_in_hierarchy()) {
    make_live(component);
  }
}

void World::on_component_deactivated(Component& component) {
  if (component.live_) {
    make_dormant(component);
  }
  // Stopped even if the component was not live. Delayed calls are left alone here; only forget()
  // cancels them.
  sequences_->stop_all(component);
}

// The flag and the lists are set before the enabled hook runs, so a hook that disables its own
// component finds complete state for make_dormant() to undo.
void World::make_live(Component& component) {
  component.live_ = true;
  if ((component.hooks_ & kHookFrame) != 0) {
    add_to_list(frame_list_, component.frame_slot_, component);
  }
  if ((component.hooks_ & kHookLateFrame) != 0) {
    add_to_list(late_list_, component.late_slot_, component);
  }
  if ((component.hooks_ & kHookPhysicsStep) != 0) {
    add_to_list(physics_list_, component.physics_slot_, component);
  }
  guarded(&component, "enabled", [&] { component.on_enabled(); });
  // Liveness is checked again because the enabled hook may have ended it. The two start flags keep
  // a component that is toggled repeatedly from being queued twice or started twice.
  if (!component.started_ && !component.start_queued_ && component.live_) {
    component.start_queued_ = true;
    pending_starts_.emplace_back(&component);
  }
}

void World::make_dormant(Component& component) {
  // Leaves the lists before the disabled hook runs, so enabling again from inside that hook adds
  // fresh entries that nothing removes afterwards.
  component.live_ = false;
  remove_from_list(frame_list_, component.frame_slot_);
  remove_from_list(late_list_, component.late_slot_);
  remove_from_list(physics_list_, component.physics_slot_);
  guarded(&component, "disabled", [&] { component.on_disabled(); });
}

// Drops all that the world holds on a component without calling hooks. It must run before the
// component is freed, since the hook lists hold raw pointers.
void World::forget(Component& component) {
  remove_from_list(frame_list_, component.frame_slot_);
  remove_from_list(late_list_, component.late_slot_);
  remove_from_list(physics_list_, component.physics_slot_);
  component.live_ = false;
  sequences_->stop_all(component);
  delayed_calls_->cancel_all(component);
}

void World::run_pending_starts() {
  // Repeats until nothing is pending, so components enabled by a started hook get their own start
  // within the same call. The swap keeps such additions out of the vector being walked.
  while (!pending_starts_.empty()) {
    starting_.swap(pending_starts_);
    for (const auto& ref : starting_) {
      Component* component = ref.get();
      if (component == nullptr) {
        continue;
      }
      // Cleared even when the start is skipped; otherwise make_live() would never queue this
      // component again.
      component->start_queued_ = false;
      if (component->live_ && !component->started_) {
        component->started_ = true;
        guarded(component, "started", [&] { component->on_started(); });
      }
      // A component disabled before its start waits until it is enabled again.
    }
    starting_.clear();
  }
}

void World::call_destroyed_hooks(Object& object) {
  // Loops by index and rereads the size, since a hook may add components or children. An object's
  // own components are told before those of its children.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // A component that never got its created hook gets no destroyed hook either, so the two stay
    // paired.
    if (component.created_) {
      guarded(&component, "destroyed", [&] { component.on_destroyed(); });
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    call_destroyed_hooks(*object.children_[i]);
  }
}

void World::run_queued_destruction() {
  if (!component_destroy_queue_.empty()) {
    std::vector<Ref<Component>> queue;
    queue.swap(component_destroy_queue_);
    for (const auto& ref : queue) {
      Component* component = ref.get();
      // Already gone, for instance through a hook of an earlier entry in this queue.
      if (component == nullptr) {
        continue;
      }
      Object& owner = component->object();
      // Disabling comes first, so a live component sees its disabled hook before its destroyed
      // hook.
      if (component->live_) {
        make_dormant(*component);
      }
      if (component->created_) {
        guarded(component, "destroyed", [&] { component->on_destroyed(); });
      }
      auto& list = owner.components_;
      // Searched only after the hooks, which may have changed the list and moved the component's
      // position. Erasing the entry frees the component, hence forget() just before it.
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
          forget(*component);
          list.erase(it);
          break;
        }
      }
    }
  }
  if (!destroy_queue_.empty()) {
    std::vector<Ref<Object>> queue;
    // Objects queued by the component pass above are still taken this frame, while anything that
    // hooks queue from here on waits for the next one. A child whose parent went earlier in the
    // loop resolves to null.
    queue.swap(destroy_queue_);
    for (const auto& ref : queue) {
      if (Object* object = ref.get()) {
        destroy_now(*object);
      }
    }
  }
}

}  // namespace engine
