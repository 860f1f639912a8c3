// The world's ray test culls boxes, spheres and capsules in closed form
// before Bullet's convex cast: its results are Bullet's own, bit for bit
// (which object, which child of a compound, where, the normal), and the cull
// passes only what the ray comes near.
#include "engine/physics/RayTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Scene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  // The world lets go of its objects before they are freed.
  ~Scene() {
    for (const auto& o : objects) world.removeCollisionObject(o.get());
  }

  template <class S, class... A>
  S* shape(A... args) {
    shapes.push_back(std::make_unique<S>(args...));
    return static_cast<S*>(shapes.back().get());
  }
  btCollisionObject* place(btCollisionShape* s, const btVector3& at, const btQuaternion& turn) {
    objects.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject* o = objects.back().get();
    o->setCollisionShape(s);
    o->setWorldTransform(btTransform(turn, at));
    world.addCollisionObject(o);
    return o;
  }

  /// Whether `p` lies in a box, sphere or capsule about the origin.
  static bool within(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 e = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return std::fabs(p.x()) < e.x() && std::fabs(p.y()) < e.y() && std::fabs(p.z()) < e.z();
      }
      case SPHERE_SHAPE_PROXYTYPE: return p.length() < static_cast<const btSphereShape&>(shape).getRadius();
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[c.getUpAxis()] = std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
        return (p - axis).length() < c.getRadius();
      }
      default: return false;
    }
  }
  bool inside(const btCollisionObject& o, const btVector3& p) const {
    const btVector3 local = o.getWorldTransform().inverse() * p;
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return within(shape, local);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (within(*compound.getChildShape(i), compound.getChildTransform(i).inverse() * local))
        return true;
    return false;
  }
  const btCollisionObject* containing(const btVector3& p) const {
    for (const auto& o : objects)
      if (inside(*o, p)) return o.get();
    return nullptr;
  }
};

struct Found {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
  const btCollisionObject* object = nullptr;
  int child = -1;
};

struct Record : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int child = -1;
};

Found cast(Scene& s, const btVector3& from, const btVector3& to, bool ours, unsigned flags) {
  Record cb(from, to);
  cb.m_flags = flags;
  if (ours) {
    eng::bt::rayTest(s.world, from, to, cb);
  } else {
    s.world.rayTest(from, to, cb);
  }
  // Bullet leaves the hit normal unset when nothing is hit.
  if (!cb.hasHit()) return {};
  return {true, cb.m_closestHitFraction, cb.m_hitNormalWorld, cb.m_collisionObject, cb.child};
}

TEST(RayTest, reports_exactly_what_bullets_own_ray_test_reports) {
  Scene s;
  const btQuaternion tilt(btVector3(1, 2, 3).normalized(), 0.7f);
  s.place(s.shape<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f)), {0, 0, 0}, tilt);
  s.place(s.shape<btBoxShape>(btVector3(20.0f, 0.02f, 20.0f)), {0, -3, 0}, btQuaternion::getIdentity());  // thin
  s.place(s.shape<btSphereShape>(0.6f), {6, 1, 0}, btQuaternion::getIdentity());
  s.place(s.shape<btCapsuleShape>(0.3f, 1.2f), {-6, 0, 0}, tilt);
  s.place(s.shape<btCapsuleShapeX>(0.4f, 1.0f), {0, 0, 7}, btQuaternion::getIdentity());
  s.place(s.shape<btCapsuleShapeZ>(0.25f, 2.0f), {0, 0, -7}, btQuaternion::getIdentity());
  s.place(s.shape<btCylinderShape>(btVector3(0.5f, 1.0f, 0.5f)), {-6, 0, 6}, btQuaternion::getIdentity());
  auto* compound = s.shape<btCompoundShape>();
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.9f, 0}), s.shape<btSphereShape>(0.2f));
  compound->addChildShape(btTransform(tilt, {0, 0, 0}), s.shape<btBoxShape>(btVector3(0.3f, 0.4f, 0.2f)));
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, -0.8f, 0}), s.shape<btCapsuleShape>(0.15f, 0.6f));
  s.place(compound, {6, 0, 6}, btQuaternion(btVector3(0, 1, 0), 0.4f));

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> around(-12.0f, 12.0f), near(-1.3f, 1.3f);
  const btVector3 centres[] = {{0, 0, 0}, {6, 1, 0}, {-6, 0, 0}, {0, 0, 7}, {0, 0, -7}, {6, 0, 6}, {3, -3, 2}, {-6, 0, 6}};
  int hits = 0, children = 0, inside = 0;
  for (int i = 0; i < 4000; ++i) {
    // Rays from all around, from inside shapes, and as long as a shot's.
    const btVector3 start(around(rng), around(rng), around(rng));
    const btVector3& centre = centres[i % 8];
    const btVector3 from = i % 5 == 0 ? centre + btVector3(near(rng), near(rng), near(rng)) * 0.3f : start;
    const btVector3 aim = centre + btVector3(near(rng), near(rng), near(rng));
    const btVector3 to = from + (aim - from).normalized() * (i % 3 == 0 ? 10000.0f : 30.0f);
    inside += s.containing(from) ? 1 : 0;
    for (const unsigned flags : {eng::bt::kRayFlags, 0u}) {
      const Found bullet = cast(s, from, to, false, flags), ours = cast(s, from, to, true, flags);
      SCOPED_TRACE(testing::Message() << "ray " << i << " flags " << flags);
      ASSERT_EQ(ours.hit, bullet.hit);
      EXPECT_EQ(ours.object, bullet.object);
      EXPECT_EQ(ours.child, bullet.child);
      EXPECT_EQ(ours.fraction, bullet.fraction);
      EXPECT_EQ(ours.normal, bullet.normal);
      hits += ours.hit ? 1 : 0;
      children += ours.child >= 0 ? 1 : 0;
    }
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(children, 100);
  EXPECT_GT(inside, 100);
}

TEST(RayTest, passes_to_bullet_only_the_shapes_a_ray_comes_near) {
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape ball(1.0f);
  btCapsuleShape pill(0.5f, 2.0f);  // up the y axis, its end spheres' centres at y = -1 and 1
  btCylinderShape drum(btVector3(1, 1, 1));
  constexpr btScalar kPad = 0.05f;
  struct Case {
    const char* what;
    const btCollisionShape* shape;
    btVector3 from, to;
    bool near;
  } cases[] = {
      {"box, passing just within the margin", &box, {-5, 1.04f, 0}, {5, 1.04f, 0}, true},
      {"box, passing beyond it", &box, {-5, 1.06f, 0}, {5, 1.06f, 0}, false},
      {"box, past its corner", &box, {-5, 1.06f, 1.06f}, {5, 1.06f, 1.06f}, false},
      {"box, stopping short", &box, {-5, 0, 0}, {-1.1f, 0, 0}, false},
      {"box, from inside", &box, {0.5f, 0.5f, 0}, {5, 0.5f, 0}, true},
      {"sphere, just within", &ball, {-5, 0, 1.04f}, {5, 0, 1.04f}, true},
      {"sphere, beyond", &ball, {-5, 0, 1.06f}, {5, 0, 1.06f}, false},
      {"sphere, at its corner's box", &ball, {-5, 0.8f, 0.8f}, {5, 0.8f, 0.8f}, false},
      {"capsule, beside its side", &pill, {-5, 0.5f, 0.54f}, {5, 0.5f, 0.54f}, true},
      {"capsule, beyond its side", &pill, {-5, 0.5f, 0.56f}, {5, 0.5f, 0.56f}, false},
      {"capsule, over its top", &pill, {-5, 1.54f, 0}, {5, 1.54f, 0}, true},
      {"capsule, above its top", &pill, {-5, 1.56f, 0}, {5, 1.56f, 0}, false},
      {"capsule, down its axis", &pill, {0, 5, 0}, {0, 1.6f, 0}, false},
      {"capsule, down its axis onto it", &pill, {0, 5, 0}, {0, 1.5f, 0}, true},
  };
  for (const Case& c : cases) {
    bool handled = false;
    EXPECT_EQ(eng::bt::rayNearPrimitive(*c.shape, c.from, c.to, kPad, handled), c.near) << c.what;
    EXPECT_TRUE(handled) << c.what;
  }
  bool handled = true;
  eng::bt::rayNearPrimitive(drum, {-5, 5, 0}, {5, 5, 0}, kPad, handled);
  EXPECT_FALSE(handled) << "a cylinder is Bullet's to test";
}

}  // namespace
