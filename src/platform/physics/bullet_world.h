#pragma once

#include <memory>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace engine {

/// Decides which Bullet objects may touch: never two parts of one body, never
/// two static colliders, and solid pairs only when one side is dynamic.
struct ContactFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// The Bullet objects behind a dynamics world, destroyed in the right order.
struct BulletWorld {
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  ContactFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine
