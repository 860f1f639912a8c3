/*
 * Walks all hits along a ray and returns the first that is not part of the caster's own hierarchy.
 */
#include "game/player/weapons/HitScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

bool HitScan::ownCollider(const eng::Collider& collider, const eng::Transform& self) {
  return collider.transform().isChildOf(self);
}

bool HitScan::firstHit(eng::Vec3 origin, eng::Vec3 direction, float maxDistance, eng::LayerMask mask,
                       const eng::Transform& self, eng::RaycastHit& hit) {
  // The limit applies to the squared length, so directions shorter than 0.000001 are refused.
  if (eng::math::sqrMagnitude(direction) < 1e-12f || maxDistance <= 0.0f) return false;
  // Taking the first foreign hit yields the nearest only while raycastAll lists hits by distance.
  for (const eng::RaycastHit& h : eng::Physics::raycastAll(origin, direction, maxDistance, mask)) {
    if (!h.collider || ownCollider(*h.collider, self)) continue;
    hit = h;
    return true;
  }
  return false;
}

bool HitScan::firstHitBetween(eng::Vec3 start, eng::Vec3 end, eng::LayerMask mask, const eng::Transform& self,
                              eng::RaycastHit& hit) {
  return firstHit(start, end - start, eng::math::distance(start, end), mask, self, hit);
}
