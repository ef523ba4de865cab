// Spawning: new objects, copies of subtrees, and asking for destruction.

#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/scene.h"
#include "platform/core/world/world.h"

namespace engine {

namespace {

// Visits the type's own fields first, then those of each base up the chain; a null type visits
// nothing.
void for_each_field(const ComponentType* type, const std::function<void(const FieldInfo&)>& f) {
  for (; type != nullptr; type = type->base) {
    for (const auto& field : type->fields) {
      f(field);
    }
  }
}

// Copies a subtree without attaching it to a scene or parent, recording each original handle with
// its new one. Fields are not remapped here, because they may refer to objects further down that
// have no copy yet.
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
    // A component that can't be copied is skipped with an error line and gets no map entry; the
    // rest of the object is still copied.
    if (type == nullptr || !type->clone) {
      log().error("copy " + original.path() + ": " + std::string(component->type_name()) +
                  " cannot be copied; left out");
      continue;
    }
    std::unique_ptr<Component> twin = type->clone(*component);
    map.components[HandleRemap::key(component->handle_id())] = twin->handle_id();
    // The raw pointer stays valid after the move below, which hands over ownership without moving
    // the component itself.
    cloned.push_back(twin.get());
    copy->attach_component(std::move(twin), type->hooks, type);
  }
  for (const auto& child : original.children()) {
    copy->adopt_child(clone_tree(world, *child, map, cloned));
  }
  return copy;
}

}  // namespace

// Ownership goes to the parent or, without one, to the scene that takes new objects; the caller
// gets only a reference.
Object& World::create_object(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  if (parent != nullptr) {
    return parent->adopt_child(std::move(object));
  }
  return scenes_.scene_for_new_objects().adopt_root(std::move(object));
}

Object& World::instantiate(const Object& original, Vec3 position, const Quat& rotation,
                           Object* parent) {
  HandleRemap map;
  std::vector<Component*> cloned;
  std::unique_ptr<Object> copy = clone_tree(*this, original, map, cloned);
  // A second pass over the finished tree, when the map is complete. A root component that refers
  // to a child could not be remapped earlier, as children are cloned after their parent's
  // components.
  for (Component* component : cloned) {
    for_each_field(component->type(),
                   [&](const FieldInfo& field) { field.remap(*component, map); });
  }
  // The pose is set before the copy goes live, so created hooks see it.
  if (parent != nullptr) {
    // The requested position is in world space and must become local to the parent. With an
    // unrotated, unscaled parent at (10, 0, 0), a request for (12, 0, 0) gives a local (2, 0, 0).
    copy->set_local_position(
        Vec3(glm::inverse(parent->local_to_world()) * glm::vec4(position, 1.0f)));
    // Cancels the parent's rotation so the copy ends up with the requested world rotation. Scale
    // is not converted: the copy keeps the original's local scale.
    copy->set_local_rotation(glm::inverse(parent->rotation()) * rotation);
    return parent->adopt_child(std::move(copy));
  }
  copy->set_local_position(position);
  copy->set_local_rotation(rotation);
  return scenes_.scene_for_new_objects().adopt_root(std::move(copy));
}

// Passes on the original's world pose, so the copy appears where the original stands, even under
// another parent.
Object& World::instantiate(const Object& original, Object* parent) {
  return instantiate(original, original.position(), original.rotation(), parent);
}

// Only marks and queues; the object lives on until run_queued_destruction(). The flag makes
// repeated requests for the same object harmless.
void World::destroy(Object& object) {
  if (!object.destroy_queued_) {
    object.destroy_queued_ = true;
    destroy_queue_.emplace_back(&object);
  }
}

void World::destroy(Component& component) {
  if (!component.destroy_queued_) {
    component.destroy_queued_ = true;
    component_destroy_queue_.emplace_back(&component);
  }
}

void World::destroy_now(Object& object) {
  // Stops re-entry, as the hooks called below may ask to destroy this same object again.
  if (object.torn_down_) {
    return;
  }
  object.torn_down_ = true;
  // Watches whether the hooks free the object; if they do, its members must not be touched again.
  Ref<Object> alive(&object);
  if (object.active_in_hierarchy_) {
    object.set_active_in_hierarchy(false);
  }
  call_destroyed_hooks(object);
  if (!alive) {
    return;
  }
  if (object.parent_ != nullptr) {
    // Taking the object out of its owner yields the owning pointer, and resetting that frees the
    // whole subtree. The reference passed in dangles from here on.
    object.parent_->take_child(object).reset();
  } else if (object.root_scene_ != nullptr) {
    object.root_scene_->take_root(object).reset();
  }
}

}  // namespace engine
