#pragma once

namespace engine {

/// Engine-side state of a component that a copy must not share: a copy starts
/// from a default-made value, so a copied collider or body starts unregistered.
template <class T>
class FreshOnCopy {
 public:
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy& /*other*/) {}
  FreshOnCopy& operator=(const FreshOnCopy& /*other*/) {
    value_ = T{};
    return *this;
  }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace engine
