// The wheel rays' own caster against Bullet's closest-hit ray test: the
// same object, fraction, point and normal for every ray in the table.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "platform/vehicle/ground_ray.h"

namespace {

using engine::GroundHit;

class AcceptAll final : public engine::GroundRayFilter {
 public:
  bool accepts(const btCollisionObject& /*object*/) const override { return true; }
};

/// Not the object named `skipped`.
class AllBut final : public engine::GroundRayFilter {
 public:
  explicit AllBut(const btCollisionObject* skipped) : skipped_(skipped) {}
  bool accepts(const btCollisionObject& object) const override { return &object != skipped_; }

 private:
  const btCollisionObject* skipped_;
};

struct Skip final : btCollisionWorld::ClosestRayResultCallback {
  Skip(const btVector3& from, const btVector3& to, const btCollisionObject* skipped)
      : ClosestRayResultCallback(from, to), skipped_(skipped) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skipped_;
  }
  const btCollisionObject* skipped_;
};

/// A collision world of a few shapes, as a level's static ground is built.
class GroundRayTest : public ::testing::Test {
 protected:
  GroundRayTest()
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}
  ~GroundRayTest() override {
    for (auto& object : objects_) {
      world_.removeCollisionObject(object.get());
    }
  }

  btCollisionObject& add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(pose);
    world_.addCollisionObject(object.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
    world_.updateAabbs();
    return *objects_.back();
  }
  btCollisionObject& box(btVector3 half, btVector3 at, btQuaternion turn = {0, 0, 0, 1},
                         btScalar margin = 0.04f, btVector3 scale = {1, 1, 1}) {
    auto shape = std::make_unique<btBoxShape>(half);
    shape->setLocalScaling(scale);
    shape->setMargin(margin);
    return add(std::move(shape), btTransform(turn, at));
  }

  GroundHit bullet(const btVector3& from, const btVector3& to,
                   const btCollisionObject* skipped = nullptr) {
    Skip ray(from, to, skipped);
    world_.rayTest(from, to, ray);
    GroundHit hit;
    if (ray.hasHit()) {
      hit = {ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld,
             ray.m_closestHitFraction};
    }
    return hit;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// On a face Bullet's convex cast lands within a tenth of a millimetre of the
// exact point (measured: 30 µm at most on these rays, the normal to 1e-6).
constexpr btScalar kFacePoint = 1e-4f;
constexpr btScalar kFaceNormal = 1e-5f;
// It stops once within 1 cm of the shape (a squared distance of 1e-4), so a
// ray across an edge may stop up to 1 cm short, with the normal of a point
// beside the edge: between the two faces', not the face it enters through.
constexpr btScalar kBulletStop = 0.01f;

void expect_same(const GroundHit& ours, const GroundHit& theirs, btScalar length, bool edge,
                 const std::string& name) {
  ASSERT_EQ(ours.hit(), theirs.hit()) << name;
  if (!theirs.hit()) {
    return;
  }
  EXPECT_EQ(ours.object, theirs.object) << name;
  const btScalar point = edge ? kBulletStop : kFacePoint;
  EXPECT_NEAR(ours.fraction * length, theirs.fraction * length, point) << name;
  EXPECT_LT((ours.point - theirs.point).length(), point) << name;
  EXPECT_NEAR(ours.normal.length(), 1.0f, 1e-5f) << name;
  if (edge) {
    EXPECT_GT(ours.normal.dot(theirs.normal.normalized()), 0.5f) << name;
  } else {
    EXPECT_LT((ours.normal - theirs.normal.normalized()).length(), kFaceNormal) << name;
  }
}

btQuaternion turned(btVector3 axis, btScalar degrees) {
  return btQuaternion(axis.normalized(), degrees * SIMD_PI / 180.0f);
}

TEST_F(GroundRayTest, EveryRayHitsOrMissesWhereBulletsOwnRayTestDoes) {
  // The level's ground: a flat slab, a ramp turned about two axes, a thin
  // scaled plank with a small margin, a kerb, and a ball (left to Bullet).
  box({20, 0.5f, 20}, {0, -0.5f, 0});
  box({2, 0.25f, 3}, {8, 0.6f, 0}, turned({1, 0, 0.3f}, 14.0f));
  box({1, 0.05f, 1}, {-6, 0.3f, 4}, turned({0, 1, 0}, 35.0f), 0.01f, {1.5f, 1.0f, 2.0f});
  box({0.2f, 0.15f, 4}, {-3, 0.15f, -6}, turned({0, 1, 0}, -20.0f));
  add(std::make_unique<btSphereShape>(0.8f), btTransform(btQuaternion(0, 0, 0, 1), {4, 0.8f, -8}));

  struct Case {
    const char* name;
    btVector3 from;
    btVector3 to;
    bool edge = false;
  };
  const Case cases[] = {
      {"straight down on the slab", {1.3f, 1.2f, -2.7f}, {1.3f, -0.3f, -2.7f}},
      {"slanted onto the slab", {-2, 1, 1}, {-1.2f, -0.2f, 1.6f}},
      {"short of the slab", {1, 1.2f, 1}, {1, 0.2f, 1}},
      {"down onto the ramp", {8.4f, 2.0f, 0.7f}, {8.4f, 0.0f, 0.7f}},
      {"along the ramp's slope", {6.2f, 1.5f, -2}, {9.5f, 0.2f, 1.5f}},
      {"onto the scaled plank", {-6.2f, 1.0f, 4.3f}, {-6.2f, 0.0f, 4.3f}},
      {"grazing the plank's rim", {-4.9f, 1.0f, 5.1f}, {-4.9f, -0.2f, 5.1f}},
      {"onto the kerb's top", {-3, 0.9f, -6}, {-3, -0.1f, -6}},
      {"into the kerb's side", {-4, 0.2f, -7}, {-2, 0.2f, -5}},
      {"just inside the kerb's top edge", {-2.82f, 0.8f, -5.95f}, {-2.82f, -0.2f, -5.95f}},
      {"across the kerb's edge", {-2.2f, 0.8f, -6}, {-3.4f, -0.2f, -6}, true},
      {"past the slab's corner", {20.05f, 1, 20.05f}, {20.05f, -1, 20.05f}},
      {"onto the slab's corner", {19.99f, 1, 19.99f}, {19.99f, -1, 19.99f}},
      {"beside everything", {0, 5, 30}, {0, -5, 30}},
      {"from inside the slab", {0, -0.5f, 0}, {0, -2, 0}},
      {"onto the ball", {4.2f, 2.5f, -8.1f}, {4.2f, 0.5f, -8.1f}},
  };
  const AcceptAll all;
  for (const Case& c : cases) {
    expect_same(engine::cast_ground_ray(world_, c.from, c.to, all), bullet(c.from, c.to),
                (c.to - c.from).length(), c.edge, c.name);
  }
}

TEST_F(GroundRayTest, TheClosestAcceptedObjectWinsOverNearerOnesTheFilterRefuses) {
  btCollisionObject& slab = box({10, 0.5f, 10}, {0, -0.5f, 0});
  btCollisionObject& roof = box({1, 0.1f, 1}, {0, 1.5f, 0}, turned({0, 0, 1}, 10.0f));
  const btVector3 from(0.2f, 3.0f, 0.1f);
  const btVector3 to(0.2f, -1.0f, 0.1f);
  const GroundHit nearest = engine::cast_ground_ray(world_, from, to, AcceptAll());
  expect_same(nearest, bullet(from, to), 4.0f, false, "through the roof");
  EXPECT_EQ(nearest.object, &roof);
  const GroundHit below = engine::cast_ground_ray(world_, from, to, AllBut(&roof));
  expect_same(below, bullet(from, to, &roof), 4.0f, false, "the roof refused");
  EXPECT_EQ(below.object, &slab);
}

}  // namespace
