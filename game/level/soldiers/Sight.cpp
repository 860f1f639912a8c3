#include "game/level/soldiers/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Marlowen::sight {

bool blocked(eng::Vec3 from, eng::Vec3 to, eng::LayerMask mask, std::initializer_list<const eng::Transform*> ends,
             eng::RaycastHit* hit) {
  const float length = eng::math::distance(from, to);
  if (length <= 0.0f) return false;
  for (const eng::RaycastHit& h : eng::Physics::raycastAll(from, to - from, length, mask,
                                                            eng::QueryTriggerInteraction::Ignore)) {
    const eng::Transform& t = h.collider->transform();
    bool own = false;
    for (const eng::Transform* end : ends) {
      if (!end) continue;
      const eng::Transform* root = end;
      while (root->parent()) root = root->parent();
      if (t.isChildOf(*root)) own = true;
    }
    if (own) continue;
    if (hit) *hit = h;
    return true;
  }
  return false;
}

}  // namespace Marlowen::sight
