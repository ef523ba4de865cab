#pragma once

namespace engine {

enum class PointerKind { down, up, click };

/// Implemented by components that take pointer input (buttons).
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void pointer_down() {}
  virtual void pointer_up() {}
  virtual void pointer_click() {}
};

}  // namespace engine
