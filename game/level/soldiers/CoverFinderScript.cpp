#include "game/level/soldiers/CoverFinderScript.h"

#include "engine/core/Transform.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"

namespace Marlowen {

CoverFound CoverFinderScript::FindCover(eng::Transform* target) {
  CoverFound out;
  const ControllerScript* controller = ControllerScript::currentController.get();
  if (!controller || !target) return out;
  const eng::Vec3 me = transform().position();
  const eng::Vec3 enemy = target->position();
  float best = maxDistToCover * maxDistToCover;
  for (const eng::Handle<CoverNodeScript>& h : controller->GetCovers()) {
    CoverNodeScript* node = h.get();
    if (!node || !node->isActiveAndEnabled() || node->isOccupied()) continue;
    const eng::Vec3 p = node->GetPosition();
    const float d = eng::math::sqrMagnitude(p - me);
    if (d >= best || eng::math::distance(p, enemy) < minDistFromTarget || !node->CheckForSafety(*target)) continue;
    best = d;
    out.found = true;
    out.node = node;
    out.hidingPos = p;
    out.firingPos = node->GetFiringPosition();
  }
  if (out.found) lastCoverPos = out.hidingPos;
  return out;
}

}  // namespace Marlowen
