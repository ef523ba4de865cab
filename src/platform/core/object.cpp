/*
 * Keeps the tree of scene objects, in which a parent owns its children and an object owns its
 * components. A change of parent hands ownership from take_child to adopt_child, which then brings
 * the activity flags in line with the new parent and tells the world about components whose state
 * flips. Local position, rotation and scale are the source values: changing them takes a new stamp
 * and marks the kept world pose stale down the subtree. World reads rebuild the stale part they
 * need, parents first, and world setters convert back to local values through the parent.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/log.h"
#include "platform/core/registry/registry.h"
#include "platform/core/scene.h"
#include "platform/core/world/world.h"

namespace engine {

const ComponentType* find_registered_type(const std::type_info& type) {
  return registry().find(type);
}

Object::Object(World& world, std::string name)
    : world_(&world), id_(object_handles().add(this)), name_(std::move(name)) {}

Object::~Object() {
  // Children go first so that a subtree is torn down leaves-up.
  children_.clear();
  // The world forgets all the components before the first one is destroyed, and the object's own
  // id is removed last.
  for (auto& component : components_) {
    world_->forget(*component);
  }
  components_.clear();
  object_handles().remove(id_);
}

void Object::set_name(std::string name) {
  name_ = std::move(name);
  world_->note_tree_addition();
}

Scene* Object::scene() const {
  const Object* root = this;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  // Adoption clears this pointer on the child, so only the top of the chain can answer; a detached
  // root gives nullptr.
  return root->root_scene_;
}

bool Object::parent_allows_activity() const {
  if (parent_ != nullptr) {
    return parent_->active_in_hierarchy_;
  }
  return root_scene_ != nullptr && root_scene_->awake();
}

void Object::set_active(bool active) {
  if (active_self_ == active) {
    return;
  }
  // Under an inactive parent only this wish is recorded. The hooks wait until the parent activates
  // and its pass over the children reads the flag.
  active_self_ = active;
  const bool now = active && parent_allows_activity();
  if (now != active_in_hierarchy_) {
    set_active_in_hierarchy(now);
  }
}

void Object::set_active_in_hierarchy(bool active) {
  // Set before any hook runs, so a component attached or a child adopted from a hook sees the new
  // state, and a hook that reverses it stops the loops below.
  active_in_hierarchy_ = active;
  if (active) {
    // Parents before children, components in order. A hook may deactivate
    // this object again, so the flag is re-checked at every step.
    for (std::size_t i = 0; i < components_.size() && active_in_hierarchy_; ++i) {
      world_->on_component_activated(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size() && active_in_hierarchy_; ++i) {
      Object& child = *children_[i];
      // A child that a hook has already activated is skipped, so its subtree is not walked twice.
      if (child.active_self_ && !child.active_in_hierarchy_) {
        child.set_active_in_hierarchy(true);
      }
    }
  } else {
    for (std::size_t i = 0; i < components_.size() && !active_in_hierarchy_; ++i) {
      world_->on_component_deactivated(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size() && !active_in_hierarchy_; ++i) {
      Object& child = *children_[i];
      if (child.active_in_hierarchy_) {
        child.set_active_in_hierarchy(false);
      }
    }
  }
}

Object* Object::find(std::string_view relative_path) const {
  const Object* current = this;
  while (!relative_path.empty()) {
    const std::size_t slash = relative_path.find('/');
    const std::string_view part = relative_path.substr(0, slash);
    relative_path =
        slash == std::string_view::npos ? std::string_view() : relative_path.substr(slash + 1);
    // Leading, trailing and doubled slashes are ignored: "Arm//Bucket" finds the same object as
    // "Arm/Bucket". An empty path returns this object itself.
    if (part.empty()) {
      continue;
    }
    const Object* next = nullptr;
    for (const auto& child : current->children_) {
      // The first child with the name wins and the search never backtracks: with two children
      // called "Arm", a "Bucket" under the second is not found.
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) {
      return nullptr;
    }
    current = next;
  }
  return const_cast<Object*>(current);
}

std::string Object::path() const {
  if (parent_ == nullptr) {
    return "/" + name_;
  }
  return parent_->path() + "/" + name_;
}

// Cuts the child loose and passes its ownership to the caller; nullptr if it is not a direct
// child. Its activity flag is left as it was, so that adopt_child can compare it with the new
// parent's state.
std::unique_ptr<Object> Object::take_child(Object& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& owned) { return owned.get() == &child; });
  if (it == children_.end()) {
    return nullptr;
  }
  std::unique_ptr<Object> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  out->transform_changed();
  return out;
}

Object& Object::adopt_child(std::unique_ptr<Object> child) {
  Object& ref = *child;
  world_->note_tree_addition();
  child->parent_ = this;
  child->transform_changed();
  child->root_scene_ = nullptr;
  children_.push_back(std::move(child));
  // Hooks run only on a real change: a move between two active parents fires none, while a move
  // from an active to an inactive one deactivates the subtree.
  const bool now = ref.active_self_ && active_in_hierarchy_;
  if (now != ref.active_in_hierarchy_) {
    ref.set_active_in_hierarchy(now);
  }
  return ref;
}

void Object::set_parent(Object* new_parent, bool keep_world_pose) {
  // With both parents null, a root has nothing to do, but an object outside a scene goes on to the
  // error below.
  if (new_parent == parent_ && (new_parent != nullptr || root_scene_ != nullptr)) {
    return;
  }
  // Starts at new_parent itself, so an object is also refused as its own parent. A cycle would
  // make the climbs along parent_ endless.
  for (const Object* p = new_parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      log().error("set parent: " + path() + " cannot become a child of its own descendant " +
                  new_parent->path());
      return;
    }
  }
  // Looked up before the detach, because scene() climbs the parent link that take_child clears.
  Scene* home = scene();
  if (home == nullptr && new_parent == nullptr) {
    log().error("set parent: " + path() + " is not in a scene");
    return;
  }
  // Taken while the old parent still applies. An object at world x 6 moved under an unrotated,
  // unscaled parent at x 2 gets local x 4. Scale is not kept: the local scale stays and the new
  // parent's applies.
  const Vec3 world_position = position();
  const Quat world_rotation = rotation();
  std::unique_ptr<Object> self =
      parent_ != nullptr ? parent_->take_child(*this) : home->take_root(*this);
  if (new_parent != nullptr) {
    new_parent->adopt_child(std::move(self));
  } else {
    home->adopt_root(std::move(self));
  }
  if (keep_world_pose) {
    set_position(world_position);
    set_rotation(world_rotation);
  }
}

Component& Object::attach_component(std::unique_ptr<Component> component, std::uint16_t hooks,
                                    const ComponentType* type) {
  Component& ref = *component;
  // The back pointer, type and hook mask are filled in before the world hears of the component,
  // since activation may follow at once.
  ref.object_ = this;
  ref.type_ = type;
  ref.hooks_ = hooks;
  components_.push_back(std::move(component));
  world_->note_tree_addition();
  if (active_in_hierarchy_) {
    world_->on_component_activated(ref);
  }
  return ref;
}

// Transform.

void Object::set_local_rotation(const Quat& rotation) {
  local_rotation_ = glm::normalize(rotation);
  transform_changed();
}

Vec3 Object::local_euler_angles() const {
  // Worked out from the quaternion, so angles set as (100, 0, 0) read back as about (80, 180,
  // 180), which is the same rotation.
  return euler_from_quat(local_rotation_);
}

void Object::set_local_euler_angles(Vec3 degrees) {
  local_rotation_ = quat_from_euler(degrees);
  transform_changed();
}

namespace {
// Shared by every world of the process (tests run worlds on several threads).
std::atomic<std::uint64_t> last_transform_stamp{0};
}  // namespace

void Object::transform_changed() {
  // fetch_add returns the old value, so the first stamp is 1 and 0 means never changed. Relaxed
  // order is enough, as only the uniqueness of the number matters.
  transform_stamp_ = last_transform_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
  world_pose_stale();
}

void Object::world_pose_stale() {
  if (stale_ == kWhollyStale) {
    return;  // and so is everything below
  }
  stale_ = kWhollyStale;
  for (const auto& child : children_) {
    child->world_pose_stale();
  }
}

std::uint64_t Object::world_transform_stamp() const {
  if ((stale_ & kStampStale) != 0) {
    // With an own stamp of 7 and a parent's of 12 this is 12; if the grandparent then moves and
    // takes 15, everything below it reads 15. A new parent with older stamps cannot lower it,
    // because reparenting stamps the object too.
    world_stamp_ = parent_ != nullptr ? std::max(transform_stamp_, parent_->world_transform_stamp())
                                      : transform_stamp_;
    stale_ &= static_cast<std::uint8_t>(~kStampStale);
  }
  return world_stamp_;
}

const glm::mat4& Object::world_matrix() const {
  if ((stale_ & kMatrixStale) != 0) {
    // Translation times rotation times scale, written out: the rotation's
    // columns scaled, the position as the last column. The same numbers as
    // the three products, without two of them.
    glm::mat4 local = glm::mat4_cast(local_rotation_);
    local[0] *= local_scale_.x;
    local[1] *= local_scale_.y;
    local[2] *= local_scale_.z;
    local[3] = glm::vec4(local_position_, 1.0f);
    // Asking the parent first refreshes the whole chain above, which keeps the rule that a part
    // fresh here is fresh in every ancestor. world_pose_stale relies on it to stop early.
    world_matrix_ = parent_ != nullptr ? parent_->world_matrix() * local : local;
    stale_ &= static_cast<std::uint8_t>(~kMatrixStale);
  }
  return world_matrix_;
}

glm::mat4 Object::local_to_world() const {
  return world_matrix();
}

Vec3 Object::position() const {
  if (parent_ == nullptr) {
    return local_position_;
  }
  // Only the parent's matrix is needed, so reading a position does not rebuild this object's own.
  return Vec3(parent_->world_matrix() * glm::vec4(local_position_, 1.0f));
}

void Object::set_position(Vec3 position) {
  if (parent_ == nullptr) {
    local_position_ = position;
  } else {
    // The inverse also undoes the parent's scale: under an unrotated parent at x 10 with scale 2,
    // world x 14 becomes local x 2. The parent's matrix must be invertible, so no zero scale
    // above.
    local_position_ = Vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(position, 1.0f));
  }
  transform_changed();
}

Quat Object::rotation() const {
  if ((stale_ & kRotationStale) != 0) {
    // Normalised at each level so that rounding does not build up down a deep chain.
    world_rotation_ = parent_ != nullptr ? glm::normalize(parent_->rotation() * local_rotation_)
                                         : local_rotation_;
    stale_ &= static_cast<std::uint8_t>(~kRotationStale);
  }
  return world_rotation_;
}

void Object::set_rotation(const Quat& rotation) {
  // Removes the parent's turn from the left: for a parent turned 90 degrees about y and a wanted
  // 120, the local turn is 30.
  set_local_rotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Object::euler_angles() const {
  return euler_from_quat(rotation());
}

void Object::set_euler_angles(Vec3 degrees) {
  set_rotation(quat_from_euler(degrees));
}

Vec3 Object::lossy_scale() const {
  return parent_ != nullptr ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

Vec3 Object::forward() const {
  return rotation() * kForward;
}
Vec3 Object::right() const {
  return rotation() * kRight;
}
Vec3 Object::up() const {
  return rotation() * kUp;
}

Vec3 Object::transform_point(Vec3 local_point) const {
  return Vec3(local_to_world() * glm::vec4(local_point, 1.0f));
}

Vec3 Object::inverse_transform_point(Vec3 world_point) const {
  return Vec3(glm::inverse(local_to_world()) * glm::vec4(world_point, 1.0f));
}

Vec3 Object::transform_direction(Vec3 local_direction) const {
  // Rotation only, unlike transform_point: neither position nor scale applies, so the length is
  // kept.
  return rotation() * local_direction;
}

void Object::translate(Vec3 delta, Space space) {
  // The delta is added in world space, so a parent's scale does not stretch the distance moved.
  set_position(position() + (space == Space::self ? rotation() * delta : delta));
}

void Object::rotate(Vec3 euler_degrees, Space space) {
  const Quat turn = quat_from_euler(euler_degrees);
  if (space == Space::self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    set_local_rotation(local_rotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

void Object::rotate(Vec3 axis, float degrees, Space space) {
  const Quat turn = angle_axis(degrees, axis);
  if (space == Space::self) {
    set_local_rotation(local_rotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

void Object::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = angle_axis(degrees, axis);
  // Turns the offset from the point: (1, 0, 0) from it, turned 90 degrees about +Y, becomes (0, 0,
  // -1). The rotation is then turned equally, so the object keeps the same side toward the point.
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void Object::look_at(Vec3 target, Vec3 up) {
  // A target at the object's own position gives the identity, which resets the world rotation
  // instead of keeping it.
  set_rotation(look_rotation(target - position(), up));
}

void Object::destroy() {
  world_->destroy(*this);
}

}  // namespace engine
