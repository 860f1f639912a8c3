#include "engine/physics/RayTest.h"

#include <algorithm>
#include <cmath>

namespace eng::bt {
namespace {

constexpr btScalar kParallel = btScalar(1e-12);
// Bullet's cast settles within a millimetre of a surface, in single
// precision along the ray: the margin covers both with room to spare.
constexpr btScalar kNearBy = btScalar(0.05);
constexpr btScalar kNearByPerMetre = btScalar(1e-4);

/// Whether the segment from + d t, t in [0, 1], meets the box of half
/// extents `e` about the origin.
bool segmentMeetsBox(const btVector3& e, const btVector3& from, const btVector3& d) {
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(from[i]) > e[i]) return false;
      continue;
    }
    btScalar near = (-e[i] - from[i]) / d[i], far = (e[i] - from[i]) / d[i];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

/// The nearest the segment from + d t, t in [0, 1], comes to the segment
/// between -h and +h on axis `up`, squared.
btScalar segmentToAxisSquared(const btVector3& from, const btVector3& d, int up, btScalar h) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[up] = -h;
  b[up] = h;
  const btVector3 u = d, v = b - a, w = from - a;
  const btScalar uu = u.dot(u), uv = u.dot(v), vv = v.dot(v), uw = u.dot(w), vw = v.dot(w);
  const auto unit = [](btScalar x) { return std::clamp(x, btScalar(0), btScalar(1)); };
  btScalar s = 0, t = 0;
  if (vv <= kParallel) {
    s = uu > kParallel ? unit(-uw / uu) : 0;
  } else if (uu <= kParallel) {
    t = unit(vw / vv);
  } else {
    const btScalar denom = uu * vv - uv * uv;
    s = denom > kParallel ? unit((uv * vw - uw * vv) / denom) : 0;
    t = (uv * s + vw) / vv;
    if (t < 0) {
      t = 0;
      s = unit(-uw / uu);
    } else if (t > 1) {
      t = 1;
      s = unit((uv - uw) / uu);
    }
  }
  return (w + u * s - v * t).length2();
}

bool primitive(const btCollisionShape& s) {
  const int type = s.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// A compound child's results as Bullet's own compound test reports them:
/// the child's index in the shape info.
struct ChildResults : btCollisionWorld::RayResultCallback {
  ChildResults(int index, btCollisionWorld::RayResultCallback& to) : child(index), user(to) {
    m_closestHitFraction = user.m_closestHitFraction;
    m_flags = user.m_flags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
    const btScalar result = user.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = user.m_closestHitFraction;
    return result;
  }
  int child;
  btCollisionWorld::RayResultCallback& user;
};

struct Walker : btBroadphaseRayCallback {
  Walker(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& cb)
      : from(f), to(t), pad(kNearBy + kNearByPerMetre * (t - f).length()), callback(cb) {
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = dir.dot(to - from);
  }

  /// False when the ray passes clear of a primitive placed at `place`.
  bool near(const btCollisionShape& shape, const btTransform& place) const {
    const btTransform inv = place.inverse();
    bool handled = false;
    return rayNearPrimitive(shape, inv * from, inv * to, pad, handled) || !handled;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (callback.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!callback.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& place = object->getWorldTransform();
    if (primitive(*shape)) {
      if (near(*shape, place)) btCollisionWorld::rayTestSingle(fromT, toT, object, shape, place, callback);
      return true;
    }
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        const btTransform childPlace = place * compound->getChildTransform(i);
        if (!near(*child, childPlace)) continue;
        const btCollisionObjectWrapper piece(nullptr, child, object, childPlace, -1, i);
        ChildResults results(i, callback);
        btCollisionWorld::rayTestSingleInternal(fromT, toT, &piece, results);
        if (callback.m_closestHitFraction == btScalar(0)) return false;
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(fromT, toT, object, shape, place, callback);
    return true;
  }

  btVector3 from, to;
  btScalar pad;
  btTransform fromT, toT;
  btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

bool rayNearPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar pad,
                      bool& handled) {
  const btVector3 d = to - from;
  handled = true;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 e = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return segmentMeetsBox(e + btVector3(pad, pad, pad), from, d);
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + pad;
      return segmentToAxisSquared(from, d, 1, 0) <= r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius() + pad;
      return segmentToAxisSquared(from, d, capsule.getUpAxis(), capsule.getHalfHeight()) <= r * r;
    }
    default: handled = false; return false;
  }
}

void rayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
  Walker walker(from, to, callback);
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

}  // namespace eng::bt
