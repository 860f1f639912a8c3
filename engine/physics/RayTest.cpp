/*
 * Runs a ray through Bullet's broadphase and solves boxes, spheres and capsules with direct
 * formulas, leaving other shapes to Bullet. rayTest hands a Walker to the broadphase, which calls
 * it for each object whose bounds the ray meets; the Walker filters the object, splits a compound
 * into its children and calls rayTestShape on each piece. The caller's callback is the shared
 * state: its m_closestHitFraction shrinks as hits come in, and later pieces are measured against
 * it. All fractions run from 0 at `from` to 1 at `to`.
 */
#include "engine/physics/RayTest.h"

#include <algorithm>
#include <cmath>

namespace eng::bt {
namespace {

// Compared with a single component of d in enterBox, but with a squared length in enterBall and
// enterCapsule, where it stands for a length of 1e-6.
constexpr btScalar kParallel = btScalar(1e-12);

/// Where the segment from + d t, t in [0, 1], first enters the box of half
/// extents `e` about the origin.
bool enterBox(const btVector3& e, const btVector3& from, const btVector3& d, btScalar& fraction, btVector3& normal) {
  // The t range inside all slabs tested so far; starting at 0 and 1 clips it to the segment. With
  // e = 1, from = -3 and d = 4 on one axis, near is 0.5 and far is 1, so the box is entered
  // halfway.
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      // A segment parallel to this pair of faces never crosses them: it is either outside for good
      // or not limited by this axis. Dividing by d[i] here could give infinity or NaN.
      if (std::fabs(from[i]) > e[i]) return false;
      continue;
    }
    btScalar near = (-e[i] - from[i]) / d[i], far = (e[i] - from[i]) / d[i];
    if (near > far) std::swap(near, far);
    // The last slab to be entered decides the face that is hit, so its axis is kept for the
    // normal. The strict comparison leaves axis at -1 when no face is crossed after t = 0.
    if (near > enter) {
      enter = near;
      axis = i;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // it starts inside
  fraction = enter;
  normal.setValue(0, 0, 0);
  // The normal points against the travel: moving towards +x, the segment meets the -x face.
  normal[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
  return true;
}

/// Where the segment from + d t, t in [0, 1], first enters the ball of
/// radius `r` about `centre`, from outside it.
bool enterBall(const btVector3& centre, btScalar r, const btVector3& from, const btVector3& d, btScalar& fraction,
               btVector3& normal) {
  const btVector3 m = from - centre;
  // Solves a t² + 2 b t + c = 0 for the distance to the centre being r; using half the linear term
  // removes the usual factors 2 and 4. With r = 1, from 3 units before the centre and d = 4
  // towards it, c = 8, b = -12, a = 16, disc = 16 and t = (12 - 4) / 16 = 0.5.
  const btScalar c = m.dot(m) - r * r, b = m.dot(d), a = d.dot(d);
  if (c < 0 || b >= 0 || a <= kParallel) return false;  // inside, or heading away
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return false;
  fraction = std::max(t, btScalar(0));
  normal = (m + d * fraction) / r;
  return true;
}

/// The nearest point to `p` on the segment between -h and +h on axis `up`.
btVector3 onAxis(const btVector3& p, int up, btScalar h) {
  btVector3 q(0, 0, 0);
  q[up] = std::clamp(p[up], -h, h);
  return q;
}

/// Where the segment from + d t, t in [0, 1], first enters the capsule of
/// radius `r` about the segment between -h and +h on axis `up`.
bool enterCapsule(int up, btScalar h, btScalar r, const btVector3& from, const btVector3& d, btScalar& fraction,
                  btVector3& normal) {
  if ((from - onAxis(from, up, h)).length2() < r * r) return false;  // it starts inside
  // Beyond any valid t, so the first real hit replaces it and a miss is recognised at the end.
  btScalar best = 2;
  // Its side: the cylinder between the two end balls.
  btVector3 fp = from, dp = d;
  // Dropping the axis component turns the side into a circle test in the plane across the axis. A
  // start within the endless cylinder (c <= 0) but outside the capsule can only come in through an
  // end ball, so the side is skipped.
  fp[up] = 0;
  dp[up] = 0;
  const btScalar a = dp.dot(dp), b = fp.dot(dp), c = fp.dot(fp) - r * r;
  if (a > kParallel && c > 0 && b < 0) {
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar t = std::max((-b - std::sqrt(disc)) / a, btScalar(0));
      // The cylinder is endless in the plane test, so a hit counts only between the two ball
      // centres; beyond them the end balls decide.
      if (t <= 1 && std::fabs(from[up] + d[up] * t) <= h) {
        best = t;
        normal = (fp + dp * t) / r;
      }
    }
  }
  // Its ends.
  for (const btScalar end : {-h, h}) {
    btVector3 centre(0, 0, 0);
    centre[up] = end;
    btScalar t = 1;
    btVector3 n;
    // The part of a ball that lies inside the cylinder is reached only after the side, so taking
    // the smallest t gives the true outer surface.
    if (enterBall(centre, r, from, d, t, n) && t < best) {
      best = t;
      normal = n;
    }
  }
  if (best > 1) return false;
  fraction = best;
  return true;
}

// Must list the same types as the switch in rayHitsPrimitive: rayTestShape takes a false result
// from there as a miss, so a type named only here would never be hit.
bool primitive(const btCollisionShape& s) {
  const int type = s.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// A compound child's results as Bullet's own compound test reports them:
/// the child's index in the shape info.
struct ChildResults : btCollisionWorld::RayResultCallback {
  ChildResults(int index, btCollisionWorld::RayResultCallback& to) : child(index), user(to) {
    // Starting from the user's limit lets Bullet's test discard child hits farther than what was
    // already found; addSingleResult copies the limit back after each hit.
    m_closestHitFraction = user.m_closestHitFraction;
    m_flags = user.m_flags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    // A result that already carries shape info keeps it. The info made here lives on this stack
    // frame, so the user's callback has to copy what it wants to keep.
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
      : from(f), to(t), callback(cb) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // These base-class fields drive the broadphase's bounds test. A zero component gets a huge
      // inverse in place of a division by zero, and m_lambda_max is the ray's length along the
      // unit direction.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at 0, so the remaining objects and children are passed
    // over.
    if (callback.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Filtering happens here, once per object; rayTestShape's closed-form path does not ask
    // needsCollision.
    if (!callback.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& place = object->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        rayTestShape(from, to, *object, *compound->getChildShape(i), place * compound->getChildTransform(i), i,
                     callback);
        if (callback.m_closestHitFraction == btScalar(0)) return false;
      }
      return true;
    }
    rayTestShape(from, to, *object, *shape, place, -1, callback);
    return true;
  }

  btVector3 from, to;
  btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

// Since d is not normalised, the t found by the helpers is already the fraction. On a miss,
// fraction and normal keep their old values.
bool rayHitsPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar& fraction,
                      btVector3& normal, bool& handled) {
  const btVector3 d = to - from;
  handled = true;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // Bullet stores box extents without the collision margin; adding it back gives the full box.
      // A capsule's half height, by contrast, reaches only to the centres of its end balls.
      return enterBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, d, fraction, normal);
    case SPHERE_SHAPE_PROXYTYPE:
      return enterBall(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), from, d, fraction,
                       normal);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return enterCapsule(capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), from, d, fraction, normal);
    }
    default: handled = false; return false;
  }
}

void rayTestShape(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                  const btCollisionShape& shape, const btTransform& place, int child,
                  btCollisionWorld::RayResultCallback& callback) {
  ChildResults asChild(child, callback);
  btCollisionWorld::RayResultCallback& results = child >= 0 ? static_cast<btCollisionWorld::RayResultCallback&>(asChild)
                                                            : callback;
  if (primitive(shape)) {
    // The ray is brought into the shape's frame; the fraction is the same in both frames, so only
    // the normal has to be turned back to world space.
    const btTransform inv = place.inverse();
    btScalar fraction = 1;
    btVector3 normal(0, 0, 0);
    bool handled = false;
    if (!rayHitsPrimitive(shape, inv * from, inv * to, fraction, normal, handled)) return;
    // Of two surfaces at the same fraction the first one reported stands, and with Bullet's
    // starting limit of 1 a surface exactly at `to` is no hit.
    if (fraction >= results.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(&object, nullptr, (place.getBasis() * normal).normalized(), fraction);
    results.addSingleResult(r, true);
    return;
  }
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  const btCollisionObjectWrapper piece(nullptr, &shape, &object, place, -1, child);
  btCollisionWorld::rayTestSingleInternal(fromT, toT, &piece, results);
}

void rayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
  Walker walker(from, to, callback);
  // The broadphase's rayTest is not const, hence the cast; the walker is needed only for the
  // length of this call.
  const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

}  // namespace eng::bt
