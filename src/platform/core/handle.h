#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;

/// Thrown when game code dereferences a handle whose target is gone.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Index plus generation; generation 0 is the null handle.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

/// A slot table that hands out generation-checked ids for live targets.
/// Main thread only.
template <class T>
class HandleTable {
 public:
  HandleId add(T* target) {
    std::uint32_t index;
    if (free_.empty()) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    } else {
      index = free_.back();
      free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.target = target;
    return {index, slot.generation};
  }

  void remove(HandleId id) {
    if (id.index < slots_.size() && slots_[id.index].generation == id.generation) {
      Slot& slot = slots_[id.index];
      slot.target = nullptr;
      // Skip 0 on wrap-around so a stale id can never read as null-but-valid.
      slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
      free_.push_back(id.index);
    }
  }

  T* get(HandleId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) {
      return nullptr;
    }
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

  std::size_t live_count() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T* target = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

HandleTable<Object>& object_handles();
HandleTable<Component>& component_handles();

[[noreturn]] void throw_missing_reference(const char* what);

/// A weak handle to an object or a component: reads empty once its target is
/// destroyed; dereferencing an empty handle throws MissingReference.
template <class T>
class Ref {
  // Checked where used, not here: a class may hold a static Ref to itself
  // while it is still incomplete.
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      id_ = target->handle_id();
    }
  }
  Ref(T& target) : id_(target.handle_id()) {}  // NOLINT(google-explicit-constructor)

  /// Derived-to-base conversion keeps the same target.
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
      : id_(other.id()) {}  // NOLINT(google-explicit-constructor)

  /// The target, or nullptr once it is gone.
  T* get() const {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, Object>,
                  "Ref<T> needs an Object or a Component");
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(component_handles().get(id_));
    } else {
      return object_handles().get(id_);
    }
  }

  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  T& operator*() const { return checked(); }
  T* operator->() const { return &checked(); }

  T& checked() const {
    T* target = get();
    if (target == nullptr) {
      throw_missing_reference(id_.generation == 0 ? "unset reference" : "destroyed reference");
    }
    return *target;
  }

  HandleId id() const { return id_; }
  void reset() { id_ = {}; }

  /// Two handles are equal when they name the same target; all empty and
  /// dead handles compare equal to each other, as they all read as nothing.
  friend bool operator==(const Ref& a, const Ref& b) {
    const T* pa = a.get();
    const T* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  /// Wraps an id known to belong to a T (used by casts and the registry).
  static Ref from_id(HandleId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  HandleId id_;
};

/// Checked downcast of a component handle: empty if the target is not a T.
template <class T>
Ref<T> ref_cast(const Ref<Component>& ref) {
  Component* target = ref.get();
  if (target == nullptr || dynamic_cast<T*>(target) == nullptr) {
    return {};
  }
  return Ref<T>::from_id(ref.id());
}

}  // namespace engine
