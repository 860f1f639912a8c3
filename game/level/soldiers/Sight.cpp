#include "game/level/soldiers/Sight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Marlowen::sight {

namespace {

constexpr float kStep = 1e-3f;  ///< past a surface, so the next ray starts clear of it

bool belongsToAnEnd(const eng::Transform& t, std::initializer_list<const eng::Transform*> ends) {
  for (const eng::Transform* end : ends) {
    if (!end) continue;
    const eng::Transform* root = end;
    while (root->parent()) root = root->parent();
    if (t.isChildOf(*root)) return true;
  }
  return false;
}

/// How far a line that meets `part` at `entry` runs inside it. A ray from
/// inside a solid does not meet its way out, so the part alone is asked from
/// beyond it back along the line. 0 where the way out is not seen (a line
/// that grazes it) or the part is a mesh, which has no inside.
float throughPart(const eng::Collider& part, eng::Vec3 entry, eng::Vec3 dir) {
  if (part.kind() == eng::ColliderKind::Mesh) return 0.0f;
  const float across = 2.0f * eng::math::magnitude(part.bounds().extents) + kStep;  // longer than any chord
  eng::RaycastHit back;
  if (!part.raycast(entry + dir * across, -dir, back, across)) return 0.0f;
  return std::max(across - back.distance, 0.0f);
}

}  // namespace

bool blocked(eng::Vec3 from, eng::Vec3 to, eng::LayerMask mask, std::initializer_list<const eng::Transform*> ends,
             eng::RaycastHit* hit) {
  // Ray by ray past the ends' own parts: the cost is what the line meets
  // before its first blocker, not everything along it (a crowd).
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
    // On past the part: a line that ends inside it is clear.
    const float through = throughPart(*h.collider, h.point, dir) + kStep;
    at = h.point + dir * through;
    left -= h.distance + through;
  }
  return false;
}

}  // namespace Marlowen::sight
