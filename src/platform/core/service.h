#pragma once

namespace engine {

class World;
class Scene;

/// An engine service owned by the world (physics, preferences, audio, ...).
/// The frame loop calls these at fixed points; each defaults to nothing.
class Service {
 public:
  virtual ~Service() = default;
  /// After the physics-step hooks of one step of `step_seconds`.
  virtual void physics_step(World& /*world*/, float /*step_seconds*/) {}
  /// After the late-frame hooks (timeline evaluation).
  virtual void after_late_frame(World& /*world*/) {}
  /// Last thing in a frame, after loads and destruction (store commits).
  virtual void end_of_frame(World& /*world*/) {}
  /// Before the objects of `scene` are destroyed by a scene change.
  virtual void scene_unloading(World& /*world*/, Scene& /*scene*/) {}
};

}  // namespace engine
