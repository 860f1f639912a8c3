/*
 * Deals out cover points in rotation from one index shared by all callers, so two soldiers asking
 * in succession get successive entries.
 */
#include "game/boss/soldiers/CoverManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void CoverManager::awake() {
  Instance = this;
  coverIndex = -1;
}

eng::Transform* CoverManager::GetTargetCoverPoint() {
  if (coverPoints.empty()) {
    eng::Log::warning("the scene's cover manager holds no cover points; the soldier holds its position");
    return nullptr;
  }
  // With three entries the index goes from -1 through 0, 1, 2 and back to 0. It advances before
  // the entry is checked, so an entry without a point still uses up its turn.
  coverIndex = coverIndex + 1 >= static_cast<int>(coverPoints.size()) ? 0 : coverIndex + 1;
  const eng::Transform* entry = coverPoints[static_cast<size_t>(coverIndex)].get();
  eng::Transform* point = entry ? entry->child(0) : nullptr;
  if (!point) eng::Log::warning("cover point " + std::to_string(coverIndex) + " has no point to run to");
  return point;
}
