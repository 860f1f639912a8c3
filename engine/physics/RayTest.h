#pragma once
// Inside the physics module only: the world's ray test. It walks Bullet's
// broadphase as btCollisionWorld::rayTest does and reports to the callback
// as Bullet's own test does, but meets boxes, spheres and capsules (alone or
// as a body's compound children) in closed form: exactly, where Bullet's
// iterative convex cast rounds a box's edges by its margin and settles
// within a millimetre, at a fraction of the cost a soldier's sight lines and
// a player's aim would otherwise pay. A ray that starts inside one of them
// does not meet it. Every other shape (meshes, hulls, cylinders) goes to
// Bullet's test.

#include "engine/physics/BulletBridge.h"

namespace eng::bt {

void rayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

/// One shape of `object` placed at `place` (the object's own, or the child
/// `child` of its compound; -1 for its own), tested as rayTest tests it.
void rayTestShape(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                  const btCollisionShape& shape, const btTransform& place, int child,
                  btCollisionWorld::RayResultCallback& callback);

/// Where a ray from `from` to `to` (in the shape's own frame) first enters
/// a box, sphere or capsule: the fraction along it and the outward normal.
/// False when it misses or starts inside. `handled` is false when the shape
/// is none of those (the caller asks Bullet).
bool rayHitsPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar& fraction,
                      btVector3& normal, bool& handled);

}  // namespace eng::bt
