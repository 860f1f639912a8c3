#pragma once
// Lines of sight between combatants. A soldier's hit boxes share layer 0
// with the walls (the player's weapons find them there), so a line from a
// soldier's eye or muzzle to an enemy must pass through the soldier's own
// parts and the enemy's without counting them: what blocks a line is
// anything on the mask that belongs to neither end.

#include <initializer_list>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
struct RaycastHit;
}  // namespace eng

namespace Marlowen::sight {

/// True when something on `mask` that belongs to none of `ends` (their
/// whole object trees) lies between `from` and `to`; `hit` gets the first.
bool blocked(eng::Vec3 from, eng::Vec3 to, eng::LayerMask mask, std::initializer_list<const eng::Transform*> ends,
             eng::RaycastHit* hit = nullptr);

}  // namespace Marlowen::sight
