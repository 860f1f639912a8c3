#include "game/level/soldiers/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Marlowen::sight {

namespace {

bool belongsToAnEnd(const eng::Transform& t, std::initializer_list<const eng::Transform*> ends) {
  for (const eng::Transform* end : ends) {
    if (!end) continue;
    const eng::Transform* root = end;
    while (root->parent()) root = root->parent();
    if (t.isChildOf(*root)) return true;
  }
  return false;
}

}  // namespace

bool blocked(eng::Vec3 from, eng::Vec3 to, eng::LayerMask mask, std::initializer_list<const eng::Transform*> ends,
             eng::RaycastHit* hit) {
  // Ray by ray past the ends' own parts: the cost is what the line meets
  // before its first blocker, not everything along it (a crowd).
  constexpr float kStep = 1e-3f;
  constexpr int kMaxOwnParts = 32;
  const eng::Vec3 dir = eng::math::normalized(to - from);
  float left = eng::math::distance(from, to);
  eng::Vec3 at = from;
  for (int i = 0; i < kMaxOwnParts && left > 0.0f; ++i) {
    eng::RaycastHit h;
    if (!eng::Physics::raycast(at, dir, h, left, mask, eng::QueryTriggerInteraction::Ignore)) return false;
    if (!belongsToAnEnd(h.collider->transform(), ends)) {
      if (hit) *hit = h;
      return true;
    }
    at = h.point + dir * kStep;
    left -= h.distance + kStep;
    // A line that starts inside one of its own parts meets it at its very
    // start, step after step: while that part alone still does, so would the
    // world's ray, and the part is asked alone (one shape, not the world).
    while (h.distance <= 0.0f && i + 1 < kMaxOwnParts && left > 0.0f) {
      eng::RaycastHit again;
      if (!h.collider->raycast(at, dir, again, left) || again.distance > 0.0f) break;
      at = again.point + dir * kStep;
      left -= again.distance + kStep;
      ++i;
    }
  }
  return false;
}

}  // namespace Marlowen::sight
