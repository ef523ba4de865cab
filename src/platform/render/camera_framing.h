#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace engine {
class Object;
}

namespace render {

/// How the driving camera frames its machine.
enum class Framing {
  /// From behind and above, looking past the machine down the road: trucks
  /// and rollers, whose work is where they go.
  chase,
  /// From behind and to one side, far enough that the whole machine (its
  /// raised boom, jib or mast included) stays in the picture: the machines
  /// that dig, lift and drill.
  three_quarter,
};

/// The chase view for trucks and rollers, the three-quarter view for the
/// rest, told by the machine's object name.
Framing framing_for(const engine::Object& vehicle);

/// What the player does to the view: turn it round the machine and zoom.
/// The view eases back to its framing when let go.
struct CameraOrbit {
  /// Degrees round the machine (positive: to the right), and up or down.
  float yaw = 0.0f;
  float pitch = 0.0f;
  /// Distance as a share of the framing's own (1: as framed).
  float zoom = 1.0f;
  /// True while the player holds the drag.
  bool held = false;

  /// A drag by `dx`, `dy` pixels.
  void drag(float dx, float dy);
  /// A wheel or pinch step: positive zooms in.
  void wheel(float steps);
  /// Eases back towards the framing while not held.
  void settle(float dt);
};

/// The camera a driving camera uses, eased from frame to frame.
class CameraRig {
 public:
  /// Frames `vehicle` for `dt` seconds since the last frame, with the
  /// player's orbit on top, the eye kept in front of `obstacles` (boxes
  /// placed by their model matrices: the scene's solid meshes).
  void frame(const engine::Object& vehicle, float field_of_view, float dt, const CameraOrbit& orbit,
             const std::vector<glm::mat4>& obstacles);
  /// Forgets the last pose: the next frame snaps.
  void reset() { placed_ = false; }

  /// Where the eye is shown from: eased, then kept out of walls.
  engine::Vec3 eye() const { return shown_eye_; }
  glm::mat4 view() const;

 private:
  engine::Vec3 eye_{0.0f};
  engine::Vec3 shown_eye_{0.0f};
  engine::Vec3 look_{0.0f, 0.0f, 1.0f};
  bool placed_ = false;
};

}  // namespace render
