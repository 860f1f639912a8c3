/*
 * Keeps the shared list of combatants and answers which of them are near a point. AddTarget and
 * RemoveTargetFromTargetList change currentTargets, mark the grid stale and have the registered
 * combatants refresh their ally and enemy lists. Radius queries and sounds go through
 * forEachInRadius, which calls refreshGrid and then reads indices into currentTargets, so the grid
 * must never outlive a change of that list. awake has to run before others look for
 * currentController.
 */
#include "game/level/soldiers/ControllerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/TacticalNavLink.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

namespace {
bool onTeams(const std::vector<int>& ids, int team) { return std::find(ids.begin(), ids.end(), team) != ids.end(); }
}  // namespace

ControllerScript::ControllerScript() = default;

void ControllerScript::awake() {
  currentController = this;
  pMode = usePerformanceMode;
  gameObject().tag = "AI Controller";
  // Squared in place to compare with squared distances (2 becomes 4), so awake must run just once
  // per object.
  minDistForDynamicCoverSimilarity *= minDistForDynamicCoverSimilarity;
  for (eng::GameObject* o : world().findAllWithTag("Cover"))
    if (CoverNodeScript* node = o->getComponent<CoverNodeScript>()) coverNodeScripts.emplace_back(node);
}

void ControllerScript::onDestroy() {
  // Clears the handle only if it still points here; a controller created later may already have
  // taken over.
  if (currentController.get() == this) currentController = nullptr;
}

int ControllerScript::AddTarget(int id, eng::Transform* transformToAdd, TargetScript* script) {
  // Counts up before use, so the first identifier is 1 and removed ones are not given out again.
  ++currentID;
  currentTargets.push_back({currentID, id, transformToAdd, script});
  gridFrame_ = -1;
  UpdateAllEnemiesEnemyLists();
  return currentID;
}

void ControllerScript::RemoveTargetFromTargetList(int id) {
  std::erase_if(currentTargets, [id](const Target& t) { return t.uniqueIdentifier == id; });
  // Removal shifts the later entries, so the indices held by the grid no longer fit and it must be
  // rebuilt.
  gridFrame_ = -1;
  UpdateAllEnemiesEnemyLists();
}

void ControllerScript::UpdateAllEnemiesEnemyLists() {
  // By identifier: a combatant's update may change the registry.
  std::vector<eng::Handle<TargetScript>> everyone;
  everyone.reserve(currentTargets.size());
  for (const Target& t : currentTargets) everyone.push_back(t.targetScript);
  for (const eng::Handle<TargetScript>& h : everyone)
    if (TargetScript* s = h.get())
      s->UpdateEnemyAndAllyLists(GetCurrentTargetsWithIDs(s->alliedTeamsIDs), GetCurrentTargetsWithIDs(s->enemyTeamsIDs));
}

std::vector<Target> ControllerScript::GetCurrentTargetsWithIDs(const std::vector<int>& ids) const {
  std::vector<Target> out;
  for (const Target& t : currentTargets) {
    const TargetScript* s = t.targetScript.get();
    // A negative priority keeps a combatant registered but out of these lists; CreateSound does
    // not look at it.
    if (onTeams(ids, t.teamID) && s && s->targetPriority >= 0.0f) out.push_back(t);
  }
  return out;
}

std::vector<eng::Transform*> ControllerScript::GetCurrentAIsWithIDs(const std::vector<int>& ids) const {
  std::vector<eng::Transform*> out;
  for (const Target& t : GetCurrentTargetsWithIDs(ids))
    if (eng::Transform* tr = t.transform.get()) out.push_back(tr);
  return out;
}

void ControllerScript::refreshGrid() {
  const int64_t frame = eng::Time::frameCount();
  // The size test catches entries added or removed without a reset of gridFrame_. Within one frame
  // a combatant that moves stays in its old cell until the next rebuild.
  if (gridFrame_ == frame && gridSize_ == currentTargets.size()) return;
  gridFrame_ = frame;
  gridSize_ = currentTargets.size();
  // Empties the cells but keeps them, so their memory serves the next rebuild.
  for (auto& [key, cell] : grid_) cell.clear();
  teams_.clear();
  for (size_t i = 0; i < currentTargets.size(); ++i) {
    const Target& t = currentTargets[i];
    if (std::find(teams_.begin(), teams_.end(), t.teamID) == teams_.end()) teams_.push_back(t.teamID);
    const eng::Transform* tr = t.transform.get();
    if (!tr) continue;
    const eng::Vec3 p = tr->position();
    // floor keeps cells even across zero: x = -3 falls in cell -1 and x = 3 in cell 0, where a
    // plain cast would put both in 0.
    grid_[cellKey(t.teamID, static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell)))]
        .push_back(static_cast<int>(i));
  }
}

template <class Fn>
void ControllerScript::forEachInRadius(const std::vector<int>* teams, float rad, eng::Vec3 origin, Fn&& fn) {
  refreshGrid();
  const float r2 = rad * rad;
  // The square of cells around the circle: origin.x = 10 and rad = 20 reach from -10 to 30, which
  // is cells -1 to 1.
  const int x0 = static_cast<int>(std::floor((origin.x - rad) / kCell));
  const int x1 = static_cast<int>(std::floor((origin.x + rad) / kCell));
  const int z0 = static_cast<int>(std::floor((origin.z - rad) / kCell));
  const int z1 = static_cast<int>(std::floor((origin.z + rad) / kCell));
  std::vector<int> found;
  for (int team : teams ? *teams : teams_)
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        auto it = grid_.find(cellKey(team, x, z));
        if (it == grid_.end()) continue;
        for (int i : it->second) {
          const eng::Transform* tr = currentTargets[static_cast<size_t>(i)].transform.get();
          // The cells only narrow the choice; this test decides, in three dimensions and with the
          // present position. A target exactly at rad is outside.
          if (tr && eng::math::sqrMagnitude(tr->position() - origin) < r2) found.push_back(i);
        }
      }
  // Registry order, as a scan of the list would give.
  std::sort(found.begin(), found.end());
  // A team listed twice in the argument would otherwise have its members visited twice.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // Copies the targets before the first call, so fn may add or remove combatants without upsetting
  // this loop.
  std::vector<Target> hits;
  hits.reserve(found.size());
  for (int i : found) hits.push_back(currentTargets[static_cast<size_t>(i)]);
  for (const Target& t : hits) fn(t);
}

std::vector<eng::Transform*> ControllerScript::GetCurrentAIsWithinRadius(const std::vector<int>& ids, float rad,
                                                                          eng::Vec3 origin) {
  std::vector<eng::Transform*> out;
  forEachInRadius(&ids, rad, origin, [&](const Target& t) {
    const TargetScript* s = t.targetScript.get();
    if (s && s->targetPriority >= 0.0f)
      if (eng::Transform* tr = t.transform.get()) out.push_back(tr);
  });
  return out;
}

bool ControllerScript::TargetOnTeamsInRadius(const std::vector<int>& ids, float rad, eng::Vec3 origin) {
  return !GetCurrentAIsWithinRadius(ids, rad, origin).empty();
}

void ControllerScript::CreateSound(eng::Vec3 pos, float radius, const std::vector<int>& teams) {
  forEachInRadius(&teams, radius, pos, [&](const Target& t) {
    if (TargetScript* s = t.targetScript.get()) s->HearSound(pos);
  });
}

void ControllerScript::CreateSound(eng::Vec3 pos, float radius) {
  forEachInRadius(nullptr, radius, pos, [&](const Target& t) {
    if (TargetScript* s = t.targetScript.get()) s->HearSound(pos);
  });
}

bool ControllerScript::isDynamicCoverSpotCurrentlyUsed(eng::Vec3 v) const {
  return std::any_of(currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(), [&](eng::Vec3 spot) {
    // With the default threshold of 4, a spot 1.5 away (2.25 squared) counts as used and one 2
    // away does not.
    return eng::math::sqrMagnitude(spot - v) < minDistForDynamicCoverSimilarity;
  });
}

void ControllerScript::RemoveACoverSpot(eng::Vec3 v) {
  // Needs the exact vector given to AddACoverSpot, not one merely close to it, and removes a
  // single entry even if the spot was added twice.
  auto it = std::find(currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(), v);
  if (it != currentDynamicCoverSpots.end()) currentDynamicCoverSpots.erase(it);
}

void ControllerScript::AddParkourLink(TacticalNavLink* p) { parkourLinks.emplace_back(p); }

bool ControllerScript::GetClosestParkourLink(eng::Vec3 p, eng::Handle<TacticalNavLink>& linkObj) const {
  float best = 1e12f;
  // Cleared first, so a false result leaves the caller with an empty handle and not an old link.
  linkObj = nullptr;
  for (const eng::Handle<TacticalNavLink>& h : parkourLinks) {
    TacticalNavLink* link = h.get();
    if (!link) continue;
    const float d = eng::math::sqrMagnitude(link->position - p);
    if (d < best) {
      best = d;
      linkObj = link;
    }
  }
  return static_cast<bool>(linkObj);
}

}  // namespace Marlowen
