#pragma once
// The soldiers' scene-wide registry (the scene's "AI Controller"): every
// combatant of every team, the cover nodes, the dynamic cover spots in use,
// the parkour links, the line-of-sight mask and the performance switch.
// Sounds reach the combatants of the given teams within a radius.
//
// Radius queries go through a grid of the combatants' positions per team,
// rebuilt at most once a frame, so a crowd's sounds cost what they reach,
// not the square of its size.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "game/level/soldiers/Target.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CoverNodeScript;
class TacticalNavLink;

class ControllerScript : public eng::Behaviour {
 public:
  ControllerScript();

  static inline eng::Handle<ControllerScript> currentController;
  /// Performance mode for all soldiers, copied from usePerformanceMode.
  static inline bool pMode = false;

  /// Objects tagged "Cover" with a CoverNodeScript, collected when created.
  std::vector<eng::Handle<CoverNodeScript>> coverNodeScripts;
  std::vector<Target> currentTargets;
  /// Last identifier given out.
  int currentID = 0;
  std::vector<eng::Vec3> currentDynamicCoverSpots;
  /// Spots closer than this are one spot; squared when created.
  float minDistForDynamicCoverSimilarity = 2.0f;
  /// Line-of-sight mask for all soldiers.
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  bool usePerformanceMode = false;
  std::vector<eng::Handle<TacticalNavLink>> parkourLinks;
  float maximumtDistForParkour = 10.0f;

  void awake() override;
  void onDestroy() override;

  int AddTarget(int id, eng::Transform* transformToAdd, TargetScript* script);
  void RemoveTargetFromTargetList(int id);
  void UpdateAllEnemiesEnemyLists();
  /// Registered targets of those teams with a priority of 0 or more.
  std::vector<Target> GetCurrentTargetsWithIDs(const std::vector<int>& ids) const;
  std::vector<eng::Transform*> GetCurrentAIsWithIDs(const std::vector<int>& ids) const;
  std::vector<eng::Transform*> GetCurrentAIsWithinRadius(const std::vector<int>& ids, float rad, eng::Vec3 origin);
  bool TargetOnTeamsInRadius(const std::vector<int>& ids, float rad, eng::Vec3 origin);
  const std::vector<Target>& GetCurrentTargets() const { return currentTargets; }
  /// Every combatant of `teams` within `radius` of `pos` hears it.
  void CreateSound(eng::Vec3 pos, float radius, const std::vector<int>& teams);
  /// The same for every team.
  void CreateSound(eng::Vec3 pos, float radius);
  bool isDynamicCoverSpotCurrentlyUsed(eng::Vec3 v) const;
  /// The share of its cycle a starting brain waits before its first one:
  /// brains take the phases in turn, so that a squad spawned together does
  /// not think (and look around) all in the same frame.
  /// Directions of wall scans all soldiers together look along in one
  /// frame (authored for this project): a fight where many soldiers seek
  /// cover at once spreads their scans over more frames.
  int wallScanDirectionsEachFrame = 8;
  /// Up to `wanted` of this frame's wall-scan directions, taken from what is
  /// left of them.
  int TakeWallScanDirections(int wanted) {
    const int64_t frame = eng::Time::frameCount();
    if (frame != wallScanFrame_) {
      wallScanFrame_ = frame;
      wallScanDirectionsLeft_ = wallScanDirectionsEachFrame;
    }
    const int taken = std::clamp(wanted, 0, wallScanDirectionsLeft_);
    wallScanDirectionsLeft_ -= taken;
    return taken;
  }
  float NextCyclePhase() {
    constexpr int kPhases = 4;
    return static_cast<float>(cyclePhases_++ % kPhases) / static_cast<float>(kPhases);
  }
  void AddACoverSpot(eng::Vec3 v) { currentDynamicCoverSpots.push_back(v); }
  void RemoveACoverSpot(eng::Vec3 v);
  const std::vector<eng::Handle<CoverNodeScript>>& GetCovers() const { return coverNodeScripts; }
  eng::LayerMask GetLayerMask() const { return layerMask; }
  void AddParkourLink(TacticalNavLink* p);
  /// The registered link nearest to `p`; false when there is none.
  bool GetClosestParkourLink(eng::Vec3 p, eng::Handle<TacticalNavLink>& linkObj) const;

 private:
  int cyclePhases_ = 0;
  int64_t wallScanFrame_ = -1;
  int wallScanDirectionsLeft_ = 0;
  static constexpr float kCell = 16.0f;
  /// A cell of one team's grid: the team in the top bits, then x and z.
  static int64_t cellKey(int team, int x, int z) {
    return (static_cast<int64_t>(team & 0xFFFF) << 48) ^ (static_cast<int64_t>(x & 0xFFFFFF) << 24) ^
           static_cast<int64_t>(z & 0xFFFFFF);
  }
  void refreshGrid();
  /// Indices into currentTargets of team members within `rad` of `origin`.
  template <class Fn>
  void forEachInRadius(const std::vector<int>* teams, float rad, eng::Vec3 origin, Fn&& fn);

  std::unordered_map<int64_t, std::vector<int>> grid_;
  std::vector<int> teams_;  ///< every team registered
  int64_t gridFrame_ = -1;
  size_t gridSize_ = 0;
};

}  // namespace Marlowen
