// The world's ray test meets boxes, spheres and capsules in closed form and
// everything else through Bullet: it finds what Bullet's own ray test finds
// (which object, which child of a compound, where, the normal), parting only
// where Bullet's convex cast rounds a box's edges by its margin or sees a
// ray that starts inside a solid.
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
  /// The part of `o` that holds `p`: -1 for the whole shape, a compound's
  /// child index, or -2 when none does.
  int partHolding(const btCollisionObject& o, const btVector3& p) const {
    const btVector3 local = o.getWorldTransform().inverse() * p;
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return within(shape, local) ? -1 : -2;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (within(*compound.getChildShape(i), compound.getChildTransform(i).inverse() * local)) return i;
    return -2;
  }
  /// How far `p` lies from the surface of a box, sphere or capsule about
  /// the origin; -1 for any other shape.
  static btScalar offSurface(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const btVector3 e = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 q = p.absolute() - e;
        const btVector3 out(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
        return std::fabs(out.length() + std::min(q.maxAxis() == 0 ? q.x() : q.maxAxis() == 1 ? q.y() : q.z(), 0.0f));
      }
      case SPHERE_SHAPE_PROXYTYPE: return std::fabs(p.length() - static_cast<const btSphereShape&>(shape).getRadius());
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0, 0, 0);
        axis[c.getUpAxis()] = std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
        return std::fabs((p - axis).length() - c.getRadius());
      }
      default: return -1;
    }
  }
  btScalar offSurface(const btCollisionObject& o, int child, const btVector3& p) const {
    const btVector3 local = o.getWorldTransform().inverse() * p;
    const btCollisionShape& shape = *o.getCollisionShape();
    if (child < 0) return offSurface(shape, local);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    return offSurface(*compound.getChildShape(child), compound.getChildTransform(child).inverse() * local);
  }
  const btCollisionObject* containing(const btVector3& p) const {
    for (const auto& o : objects)
      if (partHolding(*o, p) != -2) return o.get();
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

TEST(RayTest, finds_what_bullets_own_ray_test_finds) {
  Scene s;
  const btQuaternion tilt(btVector3(1, 2, 3).normalized(), 0.7f);
  s.place(s.shape<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f)), {0, 0, 0}, tilt);
  // Thinner than Bullet's margin: its convex cast turns such a box inside
  // out (normals reversed, points off by up to the margin).
  const btCollisionObject* thin =
      s.place(s.shape<btBoxShape>(btVector3(20.0f, 0.02f, 20.0f)), {0, -3, 0}, btQuaternion::getIdentity());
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
  int rays = 0, hits = 0, children = 0, inside = 0, apart = 0, compared = 0, onSurface = 0, cylinders = 0;
  for (int i = 0; i < 4000; ++i) {
    // Rays from all around, from inside shapes, and as long as a shot's.
    const btVector3 start(around(rng), around(rng), around(rng));
    const btVector3& centre = centres[i % 8];
    const btVector3 from = i % 5 == 0 ? centre + btVector3(near(rng), near(rng), near(rng)) * 0.3f : start;
    const btVector3 aim = centre + btVector3(near(rng), near(rng), near(rng));
    const btScalar length = i % 3 == 0 ? 10000.0f : 30.0f;
    const btVector3 to = from + (aim - from).normalized() * length;
    for (const unsigned flags : {eng::bt::kRayFlags, 0u}) {
      SCOPED_TRACE(testing::Message() << "ray " << i << " flags " << flags);
      const Found ours = cast(s, from, to, true, flags);
      if (const btCollisionObject* within = s.containing(from)) {
        // A ray from inside a solid does not meet it (Bullet's cast meets
        // it at once while the ray starts within its margin).
        if (ours.object == within) {
          EXPECT_NE(ours.child, s.partHolding(*within, from));
        }
        ++inside;
        continue;
      }
      const Found bullet = cast(s, from, to, false, flags);
      ++rays;
      hits += ours.hit ? 1 : 0;
      children += ours.child >= 0 ? 1 : 0;
      if (ours.hit != bullet.hit || ours.object != bullet.object || ours.child != bullet.child) {
        ++apart;
        continue;
      }
      if (!ours.hit) continue;
      EXPECT_NEAR(ours.normal.length(), 1.0f, 1e-4f);
      EXPECT_LT(ours.normal.dot(to - from), 0.0f) << "a normal faces the ray";
      if (ours.object == thin) continue;
      ++compared;
      // Bullet's rounds a box's edges by its margin, and settles within a
      // few millimetres on a ball or a capsule.
      const btScalar bulletOff = s.offSurface(*bullet.object, bullet.child, from.lerp(to, bullet.fraction));
      if (bulletOff >= 0) {
        EXPECT_LT(bulletOff, 0.05f);
      }
      // Ours lies on the surface, to single precision along the ray.
      const btScalar off = s.offSurface(*ours.object, ours.child, from.lerp(to, ours.fraction));
      if (off >= 0) {
        EXPECT_LT(off, 2e-4f + 2e-7f * length);
        ++onSurface;
      }
      if (ours.object->getCollisionShape()->getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
        // Bullet's own test, as it reports it.
        EXPECT_EQ(ours.fraction, bullet.fraction);
        EXPECT_EQ(ours.normal, bullet.normal);
        ++cylinders;
      }
    }
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(children, 100);
  EXPECT_GT(inside, 100);
  EXPECT_GT(cylinders, 50);
  EXPECT_LT(apart, rays / 100) << "they part only at rounded edges";
  EXPECT_GT(onSurface, compared * 3 / 4);
}

TEST(RayTest, meets_boxes_balls_and_capsules_exactly) {
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape ball(1.0f);
  btCapsuleShape pill(0.5f, 2.0f);  // up the y axis, its end balls' centres at y = -1 and 1
  btCylinderShape drum(btVector3(1, 1, 1));
  struct Case {
    const char* what;
    const btCollisionShape* shape;
    btVector3 from, to;
    bool hit;
    btScalar fraction;
    btVector3 normal;
  } cases[] = {
      {"box, face on", &box, {-5, 0, 0}, {5, 0, 0}, true, 0.4f, {-1, 0, 0}},
      {"box, from above", &box, {0.3f, 6, 0.2f}, {0.3f, -4, 0.2f}, true, 0.5f, {0, 1, 0}},
      {"box, just inside its edge", &box, {-5, 0.999f, 0.999f}, {5, 0.999f, 0.999f}, true, 0.4f, {-1, 0, 0}},
      {"box, just past its edge", &box, {-5, 1.001f, 0}, {5, 1.001f, 0}, false, 1, {}},
      {"box, stopping short", &box, {-5, 0, 0}, {-1.1f, 0, 0}, false, 1, {}},
      {"box, from inside", &box, {0.5f, 0.5f, 0}, {5, 0.5f, 0}, false, 1, {}},
      {"ball, face on", &ball, {0, 0, 5}, {0, 0, -5}, true, 0.4f, {0, 0, 1}},
      {"ball, off its centre", &ball, {-5, 0.6f, 0}, {5, 0.6f, 0}, true, 0.42f, {-0.8f, 0.6f, 0}},
      {"ball, past it", &ball, {-5, 0, 1.001f}, {5, 0, 1.001f}, false, 1, {}},
      {"ball, past it in its corner's box", &ball, {-5, 0.8f, 0.8f}, {5, 0.8f, 0.8f}, false, 1, {}},
      {"ball, from inside", &ball, {0, 0, 0.5f}, {0, 0, 5}, false, 1, {}},
      {"capsule, its side", &pill, {-5, 0.5f, 0}, {5, 0.5f, 0}, true, 0.45f, {-1, 0, 0}},
      {"capsule, its top ball", &pill, {-5, 1.4f, 0}, {5, 1.4f, 0}, true, 0.47f, {-0.6f, 0.8f, 0}},
      {"capsule, above its top", &pill, {-5, 1.501f, 0}, {5, 1.501f, 0}, false, 1, {}},
      {"capsule, down its axis, short", &pill, {0, 5, 0}, {0, 1.6f, 0}, false, 1, {}},
      {"capsule, down its axis onto it", &pill, {0, 5, 0}, {0, 1.4f, 0}, true, 3.5f / 3.6f, {0, 1, 0}},
      {"capsule, from inside its bottom ball", &pill, {0, -1.2f, 0}, {0, -5, 0}, false, 1, {}},
  };
  for (const Case& c : cases) {
    bool handled = false;
    btScalar fraction = 1;
    btVector3 normal(0, 0, 0);
    EXPECT_EQ(eng::bt::rayHitsPrimitive(*c.shape, c.from, c.to, fraction, normal, handled), c.hit) << c.what;
    EXPECT_TRUE(handled) << c.what;
    if (!c.hit) continue;
    EXPECT_NEAR(fraction, c.fraction, 1e-5f) << c.what;
    EXPECT_LT((normal - c.normal).length(), 1e-4f) << c.what;
  }
  bool handled = true;
  btScalar fraction = 1;
  btVector3 normal;
  eng::bt::rayHitsPrimitive(drum, {-5, 0, 0}, {5, 0, 0}, fraction, normal, handled);
  EXPECT_FALSE(handled) << "a cylinder is Bullet's to test";
}

}  // namespace
