/*
 * Caches tagged objects for callers that ask each frame. A request marks its collector, and the
 * next update rescans the marked ones and clears the mark.
 */
#include "game/boss/weapons/FinderPool1.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

TargetCollector::TargetCollector(std::string_view tag) { SetTarget(tag); }

void TargetCollector::SetTarget(std::string_view tag) {
  Targets.clear();
  for (GameObject* o : World::current().findAllWithTag(tag)) Targets.emplace_back(o);
}

TargetCollector* FinderPool1::FindTargetTag(std::string_view tag) {
  auto it = TargetList.find(tag);
  if (it == TargetList.end()) {
    // The new collector has already scanned, but stays unmarked until a second request.
    TargetList.emplace(std::string(tag), TargetCollector(tag));
    return nullptr;
  }
  it->second.IsActive = true;
  return &it->second;
}

void FinderPool1::update() {
  int count = 0;
  for (auto& [tag, collector] : TargetList) {
    if (!collector.IsActive) continue;
    collector.SetTarget(tag);
    collector.IsActive = false;
    ++count;
  }
  TargetTypeCount = std::max(TargetTypeCount, count);
}

// Destroys the collectors, so pointers handed out by FindTargetTag must not be kept past this
// call.
void FinderPool1::ClearTarget() { TargetList.clear(); }

}  // namespace OstrevaneWeaponSystemTank
