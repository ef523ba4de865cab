#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/object.h"
#include "platform/core/pointer.h"
#include "platform/core/registry/service.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world/frame_observer.h"
#include "platform/core/world/physics_stepper.h"

namespace engine {

class SequenceScheduler;
class DelayedCalls;
class WorldSequenceHost;

/// Everything one run of the game owns: scenes and their objects, time, the
/// frame loop and the engine services.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Runs one frame of `real_seconds` (the headless default is 1/60 s).
  void step(float real_seconds = 1.0f / 60.0f);
  /// A count that grows whenever an object joins a scene's tree, a component
  /// is added or an object is renamed: a path that named nothing before may
  /// name something now. Paths waited on look again only when it has grown.
  std::uint64_t tree_additions() const { return tree_additions_; }
  void note_tree_addition() { ++tree_additions_; }

  /// Starts the physics steps' count afresh: the next physics step comes a
  /// whole step from now, as in a new world.
  void restart_physics_clock();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  MainThreadQueue& main_thread() { return main_thread_; }
  SequenceScheduler& sequences() { return *sequences_; }
  DelayedCalls& delayed_calls() { return *delayed_calls_; }

  /// A new active object at the root of the scene for new objects, or under
  /// `parent`.
  Object& create_object(std::string name, Object* parent = nullptr);
  /// Copies `original` and its subtree (components and field values; handles
  /// into the subtree point at the copy) at a world pose.
  Object& instantiate(const Object& original, Vec3 position, const Quat& rotation,
                      Object* parent = nullptr);
  Object& instantiate(const Object& original, Object* parent = nullptr);
  /// Removes `object` and its subtree at the end of the frame.
  void destroy(Object& object);
  void destroy(Component& component);
  /// Removes at once (scene unloads, shutdown).
  void destroy_now(Object& object);

  /// Queues a pointer event for frame loop step 2.
  void queue_pointer_event(Ref<Component> target, PointerKind kind);
  /// Delivers a pointer event now, inside the error boundary.
  void deliver_pointer_event(Component& target, PointerKind kind);
  /// Tells every live component that the app went to the background or back.
  void notify_app_paused(bool paused);

  /// Runs the started hook of every component due to start.
  void run_pending_starts();

  // Services, one per type. A service that is a PhysicsStepper becomes the
  // world's physics stepper.
  template <class S>
  S& add_service(std::unique_ptr<S> service);
  template <class S>
  S* find_service() const;
  template <class S>
  S& service() const;
  const std::vector<Service*>& services() const { return service_order_; }
  /// The service that steps physics, or nullptr when none is installed.
  PhysicsStepper* physics_stepper() const { return physics_stepper_; }

  /// Number of components that receive frame hooks (for checks and benchmarks).
  std::size_t frame_hook_count() const;

  /// The one observer told of each frame's start and end, or nullptr (the
  /// default) for none. Not owned: clear it before the observer goes.
  void set_frame_observer(FrameObserver* observer) { frame_observer_ = observer; }
  FrameObserver* frame_observer() const { return frame_observer_; }

 private:
  friend class Object;
  friend class Component;
  friend class SceneManager;

  // The frame, one call per phase (world_frame.cpp).
  void begin_frame(float real_seconds);
  void run_main_thread_callbacks();
  void deliver_pointer_events();
  void run_physics_steps();
  void run_frame_hooks();
  void run_sequences_and_delayed_calls();
  void run_late_frame_hooks();
  void finish_loads_and_destruction();
  void end_frame_for_services();
  /// One fixed physics step: hooks, then the physics stepper.
  void run_physics_step();

  // Lifecycle bookkeeping, called by Object and Component (world_lifecycle.cpp).
  void on_component_activated(Component& component);
  void on_component_deactivated(Component& component);
  void make_live(Component& component);
  void make_dormant(Component& component);
  void forget(Component& component);
  void call_destroyed_hooks(Object& object);
  /// Removes the components and objects whose destruction was asked for.
  void run_queued_destruction();

  /// Live components that override one hook, in the order they went live.
  /// Removal leaves a hole; holes are closed after the next pass over it.
  struct HookList {
    std::vector<Component*> entries;
    std::size_t holes = 0;
  };
  void add_to_list(HookList& list, std::int32_t& slot, Component& component);
  void remove_from_list(HookList& list, std::int32_t& slot);
  void compact(HookList& list, std::int32_t Component::*slot);
  template <class F>
  void run_hook_list(HookList& list, std::int32_t Component::*slot, const char* name, F&& hook);

  Time time_;
  MainThreadQueue main_thread_;
  std::unique_ptr<WorldSequenceHost> sequence_host_;
  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<DelayedCalls> delayed_calls_;
  HookList frame_list_;
  HookList late_list_;
  HookList physics_list_;
  std::vector<Ref<Component>> pending_starts_;
  std::vector<Ref<Component>> starting_;
  struct PointerEvent {
    Ref<Component> target;
    PointerKind kind;
  };
  std::vector<PointerEvent> pointer_events_;
  std::vector<PointerEvent> delivering_;
  std::vector<Ref<Object>> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> service_order_;
  PhysicsStepper* physics_stepper_ = nullptr;  // one of services_
  FrameObserver* frame_observer_ = nullptr;
  std::uint64_t tree_additions_ = 0;
  // Declared last: its destructor unloads scenes while the rest still exists.
  SceneManager scenes_;
};

template <class S>
S& World::add_service(std::unique_ptr<S> service) {
  S& ref = *service;
  auto [it, inserted] = services_.try_emplace(std::type_index(typeid(S)), std::move(service));
  if (!inserted) {
    // Replacing a service: keep its place in the call order.
    for (auto& entry : service_order_) {
      if (entry == it->second.get()) {
        entry = &ref;
      }
    }
    it->second = std::move(service);
  } else {
    service_order_.push_back(&ref);
  }
  if constexpr (std::is_base_of_v<PhysicsStepper, S>) {
    // One physics world per run: a second stepper of another type is our mistake.
    assert(inserted == false || physics_stepper_ == nullptr);
    physics_stepper_ = &ref;
  }
  return ref;
}

template <class S>
S* World::find_service() const {
  auto it = services_.find(std::type_index(typeid(S)));
  return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
}

template <class S>
S& World::service() const {
  S* found = find_service<S>();
  if (found == nullptr) {
    throw MissingReference(std::string("engine service not installed: ") + typeid(S).name());
  }
  return *found;
}

}  // namespace engine
