#include "game/level/soldiers/CoverFinderScript.h"

#include <algorithm>
#include <utility>
#include <vector>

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
  const float reach = maxDistToCover * maxDistToCover;
  // Nearest first, and the sight line (the dear part) only until one hides.
  std::vector<std::pair<float, CoverNodeScript*>> free;
  for (const eng::Handle<CoverNodeScript>& h : controller->GetCovers()) {
    CoverNodeScript* node = h.get();
    if (!node || !node->isActiveAndEnabled() || node->isOccupied()) continue;
    const eng::Vec3 p = node->GetPosition();
    const float d = eng::math::sqrMagnitude(p - me);
    if (d < reach && eng::math::distance(p, enemy) >= minDistFromTarget) free.emplace_back(d, node);
  }
  std::sort(free.begin(), free.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, node] : free) {
    if (!node->CheckForSafety(*target)) continue;
    out.found = true;
    out.node = node;
    out.hidingPos = node->GetPosition();
    out.firingPos = node->GetFiringPosition();
    lastCoverPos = out.hidingPos;
    break;
  }
  return out;
}

}  // namespace Marlowen
