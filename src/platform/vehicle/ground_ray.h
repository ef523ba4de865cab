#pragma once

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

/// Which objects a ground ray may stop on.
class GroundRayFilter {
 public:
  virtual ~GroundRayFilter() = default;
  virtual bool accepts(const btCollisionObject& object) const = 0;
};

/// The closest hit of a ray, as Bullet's closest-hit ray test reports it:
/// the object, the world point and unit normal, the fraction along the ray.
struct GroundHit {
  const btCollisionObject* object = nullptr;
  btVector3 point{0.0f, 0.0f, 0.0f};
  btVector3 normal{0.0f, 0.0f, 0.0f};
  btScalar fraction = 1.0f;
  bool hit() const { return object != nullptr; }
};

/// The closest object `filter` accepts along the ray from `from` to `to`.
/// It walks Bullet's broadphase as Bullet's own ray test does, but meets a
/// box with a direct slab test instead of Bullet's iterative convex cast
/// (about ten support-point rounds a ray); every other shape, and a ray that
/// starts inside or on a box, goes to Bullet's single-object ray test.
GroundHit cast_ground_ray(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                          const GroundRayFilter& filter);

/// How a ray meets a box.
enum class BoxRayResult { miss, hit, starts_inside };

/// The ray from `from` to `to` against a box of `half_extents` placed at
/// `pose`: on a hit, where it enters (`fraction` of the way) and the outward
/// world normal of the face it enters through.
BoxRayResult ray_against_box(const btVector3& from, const btVector3& to, const btTransform& pose,
                             const btVector3& half_extents, btScalar& fraction, btVector3& normal);

}  // namespace engine
