#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/handle.h"
#include "platform/sequence/sequence_handle.h"
#include "platform/sequence/sequence_host.h"

namespace engine {

class Object;
class World;
class Collider;
struct Collision;
struct ComponentType;
class Sequence;

/// Which hooks a component type overrides; lets the frame loop visit only the
/// components that have work in each phase.
enum HookBits : std::uint16_t {
  kHookFrame = 1u << 0,
  kHookLateFrame = 1u << 1,
  kHookPhysicsStep = 1u << 2,
  kHookTrigger = 1u << 3,
  kHookCollision = 1u << 4,
  kHookAppPause = 1u << 5,
};

/// Base of every component: belongs to one object, has an enabled flag and
/// overrides only the hooks it needs.
class Component : public SequenceOwner {
 public:
  Component();
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  /// False until the component is added to an object.
  bool attached() const { return object_ != nullptr; }
  World& world() const;
  HandleId handle_id() const { return id_; }
  Ref<Component> handle() { return Ref<Component>(this); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  /// Enabled, on an object that is active in the scene, and created.
  bool is_live() const { return live_; }

  /// The registered type, or nullptr for a type the registry does not know.
  const ComponentType* type() const { return type_; }
  /// The registered name, or "Component" for an unregistered type.
  std::string_view type_name() const;
  /// "Type on /path/to/object", for log lines.
  std::string describe() const;

  // Lifecycle hooks, called by the engine inside the error boundary.
  virtual void on_created() {}
  virtual void on_enabled() {}
  virtual void on_started() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_physics_step() {}
  virtual void on_disabled() {}
  virtual void on_destroyed() {}
  virtual void on_trigger_begin(Collider& /*other*/) {}
  virtual void on_trigger_persist(Collider& /*other*/) {}
  virtual void on_trigger_end(Collider& /*other*/) {}
  virtual void on_collision_begin(const Collision& /*hit*/) {}
  virtual void on_app_paused(bool /*paused*/) {}

  // Timed sequences owned by this component.
  /// Starts an unregistered sequence, under no name; its first step runs at once.
  void start_sequence(Sequence sequence);
  /// Starts a registered sequence by its handle, `&Type::method`, under its
  /// registered name, which stop_sequence and the sequence counts of tests
  /// and the protocol go by; false (with an error line) if it is not registered.
  bool start_sequence(const SequenceHandle& sequence);
  /// Starts a registered sequence by name (tests, tools); false (with an error
  /// line) if unknown.
  bool start_sequence(std::string_view name);
  void stop_all_sequences();
  /// Stops the running sequences started by name `name`.
  void stop_sequence(std::string_view name);

  // Delayed calls of this component's registered handlers.
  /// Calls handler `method` after `delay` scaled seconds.
  void call_later(std::string_view method, float delay_seconds);
  /// Calls handler `method` after `delay` and then every `repeat` scaled seconds.
  void call_repeating(std::string_view method, float delay_seconds, float repeat_seconds);
  void cancel_call(std::string_view method);
  void cancel_all_calls();
  bool is_call_pending(std::string_view method) const;

  /// Schedules this component's removal at the end of the frame.
  void destroy();

  /// The key of this component's sequences: its handle, packed.
  SequenceOwnerKey sequence_owner_key() const final;

 protected:
  // Copies field values only; the copy gets its own identity and no owner.
  Component(const Component& other);

 private:
  friend class Object;
  friend class World;

  void start_named_sequence(Sequence sequence, std::string name);

  // The flags come first, beside the vtable pointer: the frame loop reads
  // `live_` and then calls through the vtable, and a component's first
  // sixteen bytes always share one cache line.
  std::uint16_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool start_queued_ = false;
  bool destroy_queued_ = false;
  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  HandleId id_;
  // Positions in the world's per-hook lists, -1 when absent.
  std::int32_t frame_slot_ = -1;
  std::int32_t late_slot_ = -1;
  std::int32_t physics_slot_ = -1;
};

/// The hooks that T overrides, found at compile time.
template <class T>
constexpr std::uint16_t hook_mask() {
  std::uint16_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::on_frame), void (Component::*)()>) {
    mask |= kHookFrame;
  }
  if constexpr (!std::is_same_v<decltype(&T::on_late_frame), void (Component::*)()>) {
    mask |= kHookLateFrame;
  }
  if constexpr (!std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>) {
    mask |= kHookPhysicsStep;
  }
  if constexpr (!std::is_same_v<decltype(&T::on_trigger_begin), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::on_trigger_persist), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::on_trigger_end), void (Component::*)(Collider&)>) {
    mask |= kHookTrigger;
  }
  if constexpr (!std::is_same_v<decltype(&T::on_collision_begin),
                                void (Component::*)(const Collision&)>) {
    mask |= kHookCollision;
  }
  if constexpr (!std::is_same_v<decltype(&T::on_app_paused), void (Component::*)(bool)>) {
    mask |= kHookAppPause;
  }
  return mask;
}

}  // namespace engine
