#pragma once
// Ray tests that look past an object's own colliders: a blast, a mine or a
// character's gun casts from inside its own body.

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace eng {
class Transform;
}

class HitScan {
 public:
  /// The nearest hit along the ray that is not a collider on `self` or below
  /// it. A zero-length direction hits nothing.
  static bool firstHit(eng::Vec3 origin, eng::Vec3 direction, float maxDistance, eng::LayerMask mask,
                       const eng::Transform& self, eng::RaycastHit& hit);
  /// The same from `start` to `end`.
  static bool firstHitBetween(eng::Vec3 start, eng::Vec3 end, eng::LayerMask mask, const eng::Transform& self,
                              eng::RaycastHit& hit);
  /// The collider belongs to `self` or an object below it.
  static bool ownCollider(const eng::Collider& collider, const eng::Transform& self);
};
