#pragma once
// Inside the physics module only: the world's ray test. It walks Bullet's
// broadphase as btCollisionWorld::rayTest does and gives the callback
// Bullet's own results, but first meets each box, sphere and capsule (alone
// or as a body's compound child) in closed form, grown by a margin wider
// than the convex cast's tolerance: only a shape the ray comes near goes to
// Bullet's iterative convex cast, which otherwise costs a soldier's sight
// lines and a player's aim most of their time. Every other shape (meshes,
// hulls) goes to Bullet's test as before.

#include "engine/physics/BulletBridge.h"

namespace eng::bt {

void rayTest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

/// Whether a ray from `from` to `to` (in the shape's own frame) comes within
/// `pad` of a box, sphere or capsule, or starts there. `handled` is false
/// when the shape is none of those (the caller asks Bullet).
bool rayNearPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar pad,
                      bool& handled);

}  // namespace eng::bt
