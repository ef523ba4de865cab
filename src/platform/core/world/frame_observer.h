#pragma once

namespace engine {

class World;

/// Told when each frame begins and when it has ended, so that a benchmark or
/// a test can time or count exactly the work of World::step.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  /// Before anything of the frame runs.
  virtual void frame_begins(World& world) = 0;
  /// After the last service has ended the frame.
  virtual void frame_ended(World& world) = 0;
};

}  // namespace engine
