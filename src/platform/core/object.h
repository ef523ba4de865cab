#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class World;
class Scene;
struct ComponentType;

/// A scene object: name, tag, active flag, a place in the hierarchy, a
/// transform and the components it owns.
class Object {
 public:
  explicit Object(World& world, std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  HandleId handle_id() const { return id_; }
  Ref<Object> handle() { return Ref<Object>(this); }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  // Activity.
  bool active_self() const { return active_self_; }
  /// True when this object and all its parents are active in a live scene.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // Hierarchy.
  Object* parent() const { return parent_; }
  /// The scene of this object's root; nullptr while detached.
  Scene* scene() const;
  std::size_t child_count() const { return children_.size(); }
  Object& child(std::size_t index) const { return *children_[index]; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  /// A descendant by a relative path of names ("Arm/Bucket"); nullptr if absent.
  Object* find(std::string_view relative_path) const;
  /// "/Root/Child/Leaf".
  std::string path() const;
  /// Moves this object under `new_parent` (nullptr: a root of its scene),
  /// keeping its world pose when `keep_world_pose`.
  void set_parent(Object* new_parent, bool keep_world_pose = true);
  /// Takes ownership of a detached object as the last child.
  Object& adopt_child(std::unique_ptr<Object> child);

  // Components.
  template <class T, class... Args>
  T& add_component(Args&&... args);
  /// Adds a component built elsewhere (the registry, a copy); runs its
  /// created and enabled hooks at once when this object is active.
  Component& attach_component(std::unique_ptr<Component> component, std::uint16_t hooks,
                              const ComponentType* type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get_component() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;

  // Transform. Positions in metres, angles in degrees.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 position) {
    local_position_ = position;
    transform_changed();
  }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& rotation);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 scale) {
    local_scale_ = scale;
    transform_changed();
  }
  Vec3 local_euler_angles() const;
  void set_local_euler_angles(Vec3 degrees);

  /// A number that grows whenever the local transform or the parent of this
  /// object changes, never the same twice in a process. The largest along
  /// the parent chain (world_transform_stamp) is unchanged as long as the
  /// world pose is: physics skips recomputing the poses of still objects.
  /// The world pose and stamp are kept once worked out, and worked out again
  /// only after a change of this object or one above it, so a read of an
  /// object whose chain did not move walks no chain.
  std::uint64_t transform_stamp() const { return transform_stamp_; }
  std::uint64_t world_transform_stamp() const;

  Vec3 position() const;
  void set_position(Vec3 position);
  Quat rotation() const;
  void set_rotation(const Quat& rotation);
  Vec3 euler_angles() const;
  void set_euler_angles(Vec3 degrees);
  /// Scale relative to the world, ignoring rotation and skew.
  Vec3 lossy_scale() const;

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  glm::mat4 local_to_world() const;
  Vec3 transform_point(Vec3 local_point) const;
  Vec3 inverse_transform_point(Vec3 world_point) const;
  Vec3 transform_direction(Vec3 local_direction) const;

  /// Moves by `delta` metres, measured in own axes or world axes.
  void translate(Vec3 delta, Space space = Space::self);
  /// Turns by Euler angles in degrees about own axes or world axes.
  void rotate(Vec3 euler_degrees, Space space = Space::self);
  void rotate(Vec3 axis, float degrees, Space space = Space::self);
  /// Turns about a world axis through a world point, moving and turning.
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  /// Turns +Z toward a world point, keeping `up` as the up hint.
  void look_at(Vec3 target, Vec3 up = kUp);

  /// Schedules this object and its subtree for removal at the end of the frame.
  void destroy();
  bool destroy_queued() const { return destroy_queued_; }

 private:
  void transform_changed();
  /// Marks the kept world pose of this object and everything below it stale.
  void world_pose_stale();
  const glm::mat4& world_matrix() const;
  friend class World;
  friend class SceneManager;
  friend class Scene;

  void set_active_in_hierarchy(bool active);
  bool parent_allows_activity() const;
  std::unique_ptr<Object> take_child(Object& child);

  World* world_;
  HandleId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroy_queued_ = false;
  bool torn_down_ = false;
  Object* parent_ = nullptr;
  std::uint64_t transform_stamp_ = 0;
  Scene* root_scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};

  // The world pose as last worked out; a bit in stale_ for each part that a
  // change above or here has made out of date. A part fresh here is fresh in
  // every ancestor too (each is worked out from its parent's), so marking a
  // subtree stale stops at an object already wholly stale.
  enum StalePart : std::uint8_t {
    kMatrixStale = 1,
    kRotationStale = 2,
    kStampStale = 4,
    kWhollyStale = 7,
  };
  mutable std::uint8_t stale_ = kWhollyStale;
  mutable glm::mat4 world_matrix_{1.0f};
  mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::uint64_t world_stamp_ = 0;
};

const ComponentType* find_registered_type(const std::type_info& type);

template <class T, class... Args>
T& Object::add_component(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  attach_component(std::move(component), hook_mask<T>(), find_registered_type(typeid(T)));
  return ref;
}

template <class T>
T* Object::get_component() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      return typed;
    }
  }
  return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) {
    return nullptr;
  }
  if (T* own = get_component<T>()) {
    return own;
  }
  for (const auto& child : children_) {
    if (T* found = child->get_component_in_children<T>(include_inactive)) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void Object::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) {
    return;
  }
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      out.push_back(typed);
    }
  }
  for (const auto& child : children_) {
    child->get_components_in_children<T>(out, include_inactive);
  }
}

}  // namespace engine
