#pragma once

namespace engine {

/// Told just before the Bullet body of a rigid body goes away, so that
/// whatever hangs on it (a vehicle's wheels) lets go first.
class BodyListener {
 public:
  virtual ~BodyListener() = default;
  virtual void body_removed() = 0;
};

}  // namespace engine
