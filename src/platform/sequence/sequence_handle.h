#pragma once

#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Sequence;

/// A typed handle to a component's timed sequence: the method that makes it,
/// `&Type::Name`. A misspelt method does not compile, and the name the
/// sequence runs under (which the protocol, stop_sequence and scene data go
/// by) comes from the sequence's registration, so the two cannot drift.
/// Made and compared without touching the heap: sequences start mid-frame.
class SequenceHandle {
 public:
  template <class C>
  SequenceHandle(Sequence (C::*method)())  // NOLINT(google-explicit-constructor)
      : type_(&typeid(method)) {
    static_assert(sizeof(method) <= sizeof(bytes_) &&
                  std::is_trivially_copyable_v<decltype(method)>);
    std::memcpy(bytes_, &method, sizeof(method));
  }

  /// True when this handle names `method`.
  template <class C>
  bool names(Sequence (C::*method)()) const {
    if (*type_ != typeid(method)) {
      return false;
    }
    Sequence (C::*mine)() = nullptr;
    std::memcpy(&mine, bytes_, sizeof(mine));
    return mine == method;
  }

 private:
  const std::type_info* type_;
  // Room for a member function pointer of any class this ABI knows.
  alignas(void*) unsigned char bytes_[2 * sizeof(void*)] = {};
};

}  // namespace engine
