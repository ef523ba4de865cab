#pragma once

namespace engine {

class World;
class Scene;

/// An engine service owned by the world (physics, preferences, audio, ...).
/// The frame loop calls these at fixed points, in the order the services
/// were added; each defaults to nothing. The physics step is not among them:
/// it has its own place in the frame (see PhysicsStepper).
class Service {
 public:
  virtual ~Service() = default;
  /// After the late-frame hooks (timeline evaluation).
  virtual void after_late_frame(World& /*world*/) {}
  /// Last thing in a frame, after loads and destruction (store commits).
  virtual void end_of_frame(World& /*world*/) {}
  /// Before the objects of `scene` are destroyed by a scene change.
  virtual void scene_unloading(World& /*world*/, Scene& /*scene*/) {}
  /// Puts back the state a new process starts with, as far as the game or a
  /// tool can read it (counters, settings the game changes): a walkthrough
  /// played after others must see what it would see alone.
  virtual void fresh_start(World& /*world*/) {}
};

}  // namespace engine
