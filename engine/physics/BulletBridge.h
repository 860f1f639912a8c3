#pragma once
// Inside the physics module only: conversions between the engine's maths and
// Bullet's, and how a Bullet object leads back to its collider.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace eng {

class Collider;

namespace bt {

/// btCollisionObject::getUserIndex() of the objects the engine makes.
enum ObjectKind : int {
  kQueryObject = 0,     ///< a query's temporary shape
  kColliderObject = 1,  ///< user pointer: the Collider (static, trigger, character, ...)
  kBodyObject = 2,      ///< user pointer: the Rigidbody; its compound's children lead to colliders
};

/// The rays that still go to Bullet (meshes, hulls, cylinders; boxes,
/// spheres and capsules are met in closed form, see RayTest.h) ask for its
/// GJK ray cast: the default one is millimetres off on large shapes, which
/// a wheel or a foot standing on them notices.
inline constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// The collider behind a Bullet object; `child` is the compound child index
/// for a body (from a contact point or a query's shape info).
inline Collider* colliderOf(const btCollisionObject* o, int child) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
  if (child < 0 || child >= compound->getNumChildShapes()) {
    // Some algorithms leave the index unset when there is one child.
    if (compound->getNumChildShapes() != 1) return nullptr;
    child = 0;
  }
  return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

/// The same for a query result's shape info (null for non-compound shapes).
inline Collider* colliderOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
  return colliderOf(o, info ? info->m_triangleIndex : -1);
}

/// The collider behind one side of a contact test's point: a compound's
/// child shape names its collider; a mesh's triangles do not, but the mesh's
/// own object does.
inline Collider* colliderOf(const btCollisionObjectWrapper* w, int child) {
  const btCollisionObject* o = w->getCollisionObject();
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
  return colliderOf(o, child);
}

}  // namespace bt
}  // namespace eng
