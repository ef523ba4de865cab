/*
 * Drives the frame and the lifecycle of components and objects. Each frame fixes its time first,
 * then runs queued callbacks, pointer events, physics steps, frame hooks, sequences, delayed calls
 * and late hooks, and ends with scene changes, queued destruction and the services. A component
 * joins the hook lists when it goes live and leaves them when it goes dormant, and its slot fields
 * remember its place in each list. Hooks may change the world while a pass runs, so passes work on
 * swapped queues, fixed counts and handles that turn null when their target is gone.
 */
#include "platform/core/world.h"

#include <cmath>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/sequence/delayed_calls.h"
#include "platform/sequence/scheduler.h"

namespace engine {

namespace {
// More physics steps than this in one frame are dropped rather than run late.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Follows the base chain from the given type upwards, so inherited fields are visited too. A null
// type visits nothing.
void for_each_field(const ComponentType* type, const std::function<void(const FieldInfo&)>& f) {
  for (; type != nullptr; type = type->base) {
    for (const auto& field : type->fields) {
      f(field);
    }
  }
}
}  // namespace

World::World()
    : sequences_(std::make_unique<SequenceScheduler>(*this)),
      delayed_calls_(std::make_unique<DelayedCalls>(*this)),
      scenes_(*this) {}

World::~World() {
  // Runs while the members still exist: tearing a component down goes through forget, which uses
  // the sequences, the delayed calls and the hook lists.
  scenes_.unload_everything();
}

// The frame.

void World::step(float real_seconds) {
  // An object or component passed to destroy during the earlier phases stays in place until the
  // last one, so hooks later in the same frame can still meet it.
  begin_frame(real_seconds);
  run_main_thread_callbacks();
  deliver_pointer_events();
  run_physics_steps();
  run_frame_hooks();
  run_sequences_and_delayed_calls();
  run_late_frame_hooks();
  finish_loads_and_destruction();
}

void World::begin_frame(float real_seconds) {
  // A negative, infinite or NaN duration counts as zero: the frame is still run and counted, but
  // no clock moves, least of all backwards.
  if (!std::isfinite(real_seconds) || real_seconds < 0.0f) {
    real_seconds = 0.0f;
  }
  time_.unscaled_delta_time_ = real_seconds;
  // The scale is read once here, so a change made by a hook takes effect from the next frame.
  time_.delta_time_ = real_seconds * time_.time_scale_;
  time_.time_ += static_cast<double>(time_.delta_time_);
  time_.real_time_ += static_cast<double>(real_seconds);
  ++time_.frame_count_;
}

void World::run_main_thread_callbacks() {
  main_thread_.run_all();
}

void World::deliver_pointer_events() {
  if (pointer_events_.empty()) {
    return;
  }
  // Handlers may queue further events. Those land in the emptied pointer_events_ and wait for the
  // next frame, while this loop reads a vector that does not change.
  delivering_.swap(pointer_events_);
  for (const auto& event : delivering_) {
    // The target may have been destroyed since the event was queued; its event is then dropped.
    if (Component* target = event.target.get()) {
      deliver_pointer_event(*target, event.kind);
    }
  }
  delivering_.clear();
}

void World::run_physics_steps() {
  constexpr double step = Time::kPhysicsStep;
  time_.physics_accumulator_ += static_cast<double>(time_.delta_time_);
  int steps = 0;
  // The small tolerance lets a sum that rounding left a hair short of a step still count. Frames
  // of 1/60 s leave the first frame without a step, while the second reaches about 0.033, runs one
  // step and carries about 0.013 over.
  while (time_.physics_accumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
    time_.physics_accumulator_ -= step;
    ++steps;
    // Done before each step, so a component that went live in the previous step gets its started
    // hook before its first physics hook.
    run_pending_starts();
    // While this is set, Time::delta_time() gives the fixed step to hooks and services instead of
    // the frame's length.
    time_.in_physics_step_ = true;
    run_hook_list(physics_list_, &Component::physics_slot_, "physics step",
                  [](Component& c) { c.on_physics_step(); });
    for (Service* service : service_order_) {
      service->physics_step(*this, Time::kPhysicsStep);
    }
    time_.in_physics_step_ = false;
  }
  // Drops the backlog after a long frame. With 0.5 s to catch up, eight steps use 0.16 and leave
  // 0.34, which is cut to 0.02, so the next frame owes one extra step rather than seventeen.
  if (steps == kMaxPhysicsStepsPerFrame && time_.physics_accumulator_ > step) {
    time_.physics_accumulator_ = step;
  }
}

void World::run_frame_hooks() {
  run_pending_starts();
  run_hook_list(frame_list_, &Component::frame_slot_, "frame", [](Component& c) { c.on_frame(); });
}

void World::run_sequences_and_delayed_calls() {
  // Sequences go before delayed calls, and both see what this frame's frame hooks changed.
  sequences_->run_due();
  delayed_calls_->run_due();
}

void World::run_late_frame_hooks() {
  run_hook_list(late_list_, &Component::late_slot_, "late frame",
                [](Component& c) { c.on_late_frame(); });
  for (Service* service : service_order_) {
    service->after_late_frame(*this);
  }
}

void World::finish_loads_and_destruction() {
  // Scene changes come before the queues, so a queued object or component may already be gone when
  // its turn comes; the handle checks below skip it.
  scenes_.finish_loads();
  if (!component_destroy_queue_.empty()) {
    std::vector<Ref<Component>> queue;
    // Components queued by the hooks below wait for the next frame. Objects queued by them still
    // go in this one, because destroy_queue_ is taken only after this loop.
    queue.swap(component_destroy_queue_);
    for (const auto& ref : queue) {
      Component* component = ref.get();
      if (component == nullptr) {
        continue;
      }
      Object& owner = component->object();
      // A live component gets its disabled hook before its destroyed hook. One that was never
      // created gets no destroyed hook.
      if (component->live_) {
        make_dormant(*component);
      }
      if (component->created_) {
        guarded(component, "destroyed", [&] { component->on_destroyed(); });
      }
      auto& list = owner.components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
          // The hook lists hold raw pointers, so the component must leave them before erasing it
          // frees it.
          forget(*component);
          list.erase(it);
          break;
        }
      }
    }
  }
  if (!destroy_queue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroy_queue_);
    for (const auto& ref : queue) {
      if (Object* object = ref.get()) {
        destroy_now(*object);
      }
    }
  }
  for (Service* service : service_order_) {
    service->end_of_frame(*this);
  }
}

// Hook lists.

template <class F>
void World::run_hook_list(HookList& list, std::int32_t Component::*slot, const char* name,
                          F&& hook) {
  // Components added meanwhile wait for the next frame.
  const std::size_t count = list.size();
  // Goes by index because a hook may add to the list and make it reallocate. A component removed
  // meanwhile has left a null entry, which is skipped.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component != nullptr && component->live_) {
      guarded(component, name, [&] { hook(*component); });
    }
  }
  compact(list, slot);
}

void World::add_to_list(HookList& list, std::int32_t& slot, Component& component) {
  // A slot of -1 means the component is not in the list; the check keeps it from being entered
  // twice.
  if (slot >= 0) {
    return;
  }
  slot = static_cast<std::int32_t>(list.size());
  list.push_back(&component);
}

void World::remove_from_list(HookList& list, std::int32_t& slot) {
  if (slot < 0) {
    return;
  }
  // Leaves a hole instead of erasing, so a pass that is under way keeps its indices and the other
  // components' slots stay right.
  list[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
}

// Closes the holes while keeping the order, and rewrites the slots to match. For example A, null,
// B becomes A, B, and B's slot goes from 2 to 1.
void World::compact(HookList& list, std::int32_t Component::*slot) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (Component* component = list[i]) {
      list[kept] = component;
      component->*slot = static_cast<std::int32_t>(kept);
      ++kept;
    }
  }
  list.resize(kept);
}

std::size_t World::frame_hook_count() const {
  std::size_t n = 0;
  // Holes stay until the next pass compacts the list, so its size alone could count too many.
  for (const Component* c : frame_list_) {
    n += c != nullptr ? 1 : 0;
  }
  return n;
}

// Lifecycle.

void World::on_component_activated(Component& component) {
  // The flag is set before the hook, so the created hook runs at most once even if it activates
  // the component again.
  if (!component.created_) {
    component.created_ = true;
    guarded(&component, "created", [&] { component.on_created(); });
  }
  // Checked after the created hook, which may have disabled the component, asked for its
  // destruction, deactivated its object or already made it live.
  if (component.enabled_ && !component.live_ && !component.destroy_queued_ &&
      component.object_->active_in_hierarchy()) {
    make_live(component);
  }
}

void World::on_component_deactivated(Component& component) {
  if (component.live_) {
    make_dormant(component);
  }
  // Sequences stop when the component is deactivated, live or not. Delayed calls are not touched
  // here; forget cancels those.
  sequences_->stop_all(component);
}

void World::make_live(Component& component) {
  // Set before the enabled hook so that activation from inside the hook does not make the
  // component live twice.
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
  // The enabled hook may have disabled the component again, in which case no start is queued.
  // start_queued_ keeps a component switched off and on before its start from being queued twice.
  if (!component.started_ && !component.start_queued_ && component.live_) {
    component.start_queued_ = true;
    pending_starts_.emplace_back(&component);
  }
}

void World::make_dormant(Component& component) {
  // Cleared first, so a deactivation triggered by the disabled hook does not run that hook again.
  component.live_ = false;
  remove_from_list(frame_list_, component.frame_slot_);
  remove_from_list(late_list_, component.late_slot_);
  remove_from_list(physics_list_, component.physics_slot_);
  guarded(&component, "disabled", [&] { component.on_disabled(); });
}

// Cuts the world's remaining ties to a component without running hooks. It may follow
// make_dormant, since slots already at -1 are passed over.
void World::forget(Component& component) {
  remove_from_list(frame_list_, component.frame_slot_);
  remove_from_list(late_list_, component.late_slot_);
  remove_from_list(physics_list_, component.physics_slot_);
  component.live_ = false;
  sequences_->stop_all(component);
  delayed_calls_->cancel_all(component);
}

void World::run_pending_starts() {
  // Repeats until nothing is pending: a started hook may bring further components live, and they
  // start within the same call.
  while (!pending_starts_.empty()) {
    starting_.swap(pending_starts_);
    for (const auto& ref : starting_) {
      Component* component = ref.get();
      if (component == nullptr) {
        continue;
      }
      // Cleared even when the component is not live, so that make_live can queue it again later.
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

// Objects.

Object& World::create_object(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  if (parent != nullptr) {
    return parent->adopt_child(std::move(object));
  }
  return scenes_.scene_for_new_objects().adopt_root(std::move(object));
}

namespace {

// Copies one object with its components and then its children, recording in the map which new
// handle stands for each old one. Fields still refer to the original tree afterwards; the caller
// remaps them using the collected components.
std::unique_ptr<Object> clone_tree(World& world, const Object& original, HandleRemap& map,
                                   std::vector<Component*>& cloned) {
  auto copy = std::make_unique<Object>(world, original.name());
  copy->set_tag(original.tag());
  copy->set_active(original.active_self());
  copy->set_local_position(original.local_position());
  copy->set_local_rotation(original.local_rotation());
  copy->set_local_scale(original.local_scale());
  map.objects[HandleRemap::key(original.handle_id())] = copy->handle_id();
  for (const auto& component : original.components()) {
    const ComponentType* type = component->type();
    if (type == nullptr || !type->clone) {
      log().error("copy " + original.path() + ": " + std::string(component->type_name()) +
                  " cannot be copied; left out");
      continue;
    }
    std::unique_ptr<Component> twin = type->clone(*component);
    map.components[HandleRemap::key(component->handle_id())] = twin->handle_id();
    cloned.push_back(twin.get());
    copy->attach_component(std::move(twin), type->hooks, type);
  }
  for (const auto& child : original.children()) {
    copy->adopt_child(clone_tree(world, *child, map, cloned));
  }
  return copy;
}

}  // namespace

Object& World::instantiate(const Object& original, Vec3 position, const Quat& rotation,
                           Object* parent) {
  HandleRemap map;
  std::vector<Component*> cloned;
  std::unique_ptr<Object> copy = clone_tree(*this, original, map, cloned);
  // Remapping waits for the whole tree, since a field may point at an object or component that is
  // copied later than its owner.
  for (Component* component : cloned) {
    for_each_field(component->type(),
                   [&](const FieldInfo& field) { field.remap(*component, map); });
  }
  // The pose is set before the copy goes live, so created hooks see it.
  if (parent != nullptr) {
    // Turns the world pose into one relative to the parent. With an unrotated, unscaled parent at
    // (10, 0, 0), a position of (12, 0, 0) becomes (2, 0, 0).
    copy->set_local_position(
        Vec3(glm::inverse(parent->local_to_world()) * glm::vec4(position, 1.0f)));
    copy->set_local_rotation(glm::inverse(parent->rotation()) * rotation);
    return parent->adopt_child(std::move(copy));
  }
  copy->set_local_position(position);
  copy->set_local_rotation(rotation);
  return scenes_.scene_for_new_objects().adopt_root(std::move(copy));
}

Object& World::instantiate(const Object& original, Object* parent) {
  // Keeps the original's world position and rotation even under a new parent. Scale is copied as a
  // local value, so the parent's scale still affects it.
  return instantiate(original, original.position(), original.rotation(), parent);
}

void World::destroy(Object& object) {
  // The flag keeps repeated requests from queuing the object more than once.
  if (!object.destroy_queued_) {
    object.destroy_queued_ = true;
    destroy_queue_.emplace_back(&object);
  }
}

void World::destroy(Component& component) {
  // Besides preventing duplicates, the flag stops on_component_activated from making the component
  // live before it is removed.
  if (!component.destroy_queued_) {
    component.destroy_queued_ = true;
    component_destroy_queue_.emplace_back(&component);
  }
}

void World::call_destroyed_hooks(Object& object) {
  // Goes by index and rereads the size, because a destroyed hook may change the list. An object's
  // own components come before its children's.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.created_) {
      guarded(&component, "destroyed", [&] { component.on_destroyed(); });
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    call_destroyed_hooks(*object.children_[i]);
  }
}

void World::destroy_now(Object& object) {
  // A destroyed hook may ask for the same object again; the flag turns that inner call into a
  // no-op.
  if (object.torn_down_) {
    return;
  }
  object.torn_down_ = true;
  Ref<Object> alive(&object);
  if (object.active_in_hierarchy_) {
    // Deactivating first lets disabled hooks run ahead of the destroyed hooks.
    object.set_active_in_hierarchy(false);
  }
  call_destroyed_hooks(object);
  // A hook may have removed the object, for instance by destroying its parent at once, so it must
  // not be touched before this check.
  if (!alive) {
    return;
  }
  if (object.parent_ != nullptr) {
    // The parent or scene hands back ownership, and the reset frees the object and its subtree.
    object.parent_->take_child(object).reset();
  } else if (object.root_scene_ != nullptr) {
    object.root_scene_->take_root(object).reset();
  }
}

// Input and app events.

void World::queue_pointer_event(Ref<Component> target, PointerKind kind) {
  pointer_events_.push_back({target, kind});
}

void World::deliver_pointer_event(Component& target, PointerKind kind) {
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

namespace {
void collect_app_pause(Object& object, std::vector<Ref<Component>>& out) {
  if (!object.active_in_hierarchy()) {
    return;
  }
  for (const auto& component : object.components()) {
    if (component->is_live()) {
      out.emplace_back(component.get());
    }
  }
  for (const auto& child : object.children()) {
    collect_app_pause(*child, out);
  }
}
}  // namespace

void World::notify_app_paused(bool paused) {
  // Collects handles before calling any hook, because a hook may change the trees being walked.
  // Liveness is tested again at the call, so a component disabled or destroyed by an earlier hook
  // is skipped.
  std::vector<Ref<Component>> targets;
  for (const auto& root : scenes_.survivors().roots()) {
    collect_app_pause(*root, targets);
  }
  for (Scene* scene : scenes_.loaded_scenes()) {
    for (const auto& root : scene->roots()) {
      collect_app_pause(*root, targets);
    }
  }
  for (const auto& ref : targets) {
    if (Component* component = ref.get(); component != nullptr && component->is_live()) {
      guarded(component, paused ? "app paused" : "app resumed",
              [&] { component->on_app_paused(paused); });
    }
  }
}

}  // namespace engine
