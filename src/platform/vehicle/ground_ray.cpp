#include "platform/vehicle/ground_ray.h"

#include <algorithm>
#include <utility>

#include <btBulletCollisionCommon.h>

namespace engine {

BoxRayResult ray_against_box(const btVector3& from, const btVector3& to, const btTransform& pose,
                             const btVector3& half_extents, btScalar& fraction, btVector3& normal) {
  // In the box's own frame the box is three slabs; the ray is in the box
  // between the last slab it enters and the first it leaves.
  const btVector3 start = pose.invXform(from);
  const btVector3 along = pose.invXform(to) - start;
  bool inside = true;
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int enter_axis = -1;
  btScalar enter_side = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar low = -half_extents[axis];
    const btScalar high = half_extents[axis];
    const btScalar at = start[axis];
    const bool outside = at < low || at > high;
    inside = inside && !outside;
    if (along[axis] == 0.0f) {
      if (outside) {
        return BoxRayResult::miss;  // parallel to this slab and beside it
      }
      continue;
    }
    btScalar near = (low - at) / along[axis];
    btScalar far = (high - at) / along[axis];
    btScalar side = -1.0f;  // entering through the low face
    if (near > far) {
      std::swap(near, far);
      side = 1.0f;
    }
    if (near > enter) {
      enter = near;
      enter_axis = axis;
      enter_side = side;
    }
    leave = std::min(leave, far);
  }
  if (inside) {
    return BoxRayResult::starts_inside;
  }
  // From outside, a ray that meets the box enters it at a fraction above 0.
  if (enter_axis < 0 || enter < 0.0f || enter > leave || enter > 1.0f) {
    return BoxRayResult::miss;
  }
  btVector3 local(0.0f, 0.0f, 0.0f);
  local[enter_axis] = enter_side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return BoxRayResult::hit;
}

namespace {

/// Bullet's closest-hit result, fed both by the slab test and by Bullet's
/// own single-object test, so that each sees the other's closest fraction.
struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
};

/// Visits the broadphase proxies whose bounds the ray crosses, as Bullet's
/// ray test does, and tests each accepted object.
class GroundRayWalk final : public btBroadphaseRayCallback {
 public:
  GroundRayWalk(const btVector3& from, const btVector3& to, const GroundRayFilter& filter)
      : from_(from), to_(to), filter_(filter), closest_(from, to) {
    from_pose_.setIdentity();
    from_pose_.setOrigin(from);
    to_pose_.setIdentity();
    to_pose_.setOrigin(to);
    // The broadphase's own ray-bounds test reads these.
    const btVector3 direction = (to - from).normalized();
    m_rayDirectionInverse[0] = direction[0] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[0];
    m_rayDirectionInverse[1] = direction[1] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[1];
    m_rayDirectionInverse[2] = direction[2] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[2];
    m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
    m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
    m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (closest_.m_closestHitFraction == 0.0f) {
      return false;  // nothing can be closer
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == nullptr || !filter_.accepts(*object)) {
      return true;
    }
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const auto* box = static_cast<const btBoxShape*>(shape);
      btScalar fraction = 1.0f;
      btVector3 normal;
      switch (ray_against_box(from_, to_, object->getWorldTransform(),
                              box->getHalfExtentsWithMargin(), fraction, normal)) {
        case BoxRayResult::miss:
          return true;
        case BoxRayResult::hit:
          if (fraction < closest_.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult result(object, nullptr, normal, fraction);
            closest_.addSingleResult(result, true);
          }
          return true;
        case BoxRayResult::starts_inside:
          break;  // Bullet's answer for a ray from within, whatever it is
      }
    }
    btCollisionWorld::rayTestSingle(from_pose_, to_pose_, const_cast<btCollisionObject*>(object),
                                    shape, object->getWorldTransform(), closest_);
    return true;
  }

  GroundHit result() const {
    GroundHit hit;
    if (closest_.hasHit()) {
      hit.object = closest_.m_collisionObject;
      hit.point = closest_.m_hitPointWorld;
      hit.normal = closest_.m_hitNormalWorld;
      hit.fraction = closest_.m_closestHitFraction;
    }
    return hit;
  }

 private:
  btVector3 from_;
  btVector3 to_;
  btTransform from_pose_;
  btTransform to_pose_;
  const GroundRayFilter& filter_;
  ClosestHit closest_;
};

}  // namespace

GroundHit cast_ground_ray(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                          const GroundRayFilter& filter) {
  GroundRayWalk walk(from, to, filter);
  world.getBroadphase()->rayTest(from, to, walk);
  return walk.result();
}

}  // namespace engine
