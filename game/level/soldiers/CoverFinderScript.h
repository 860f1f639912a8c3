#pragma once
// The soldier's cover finder: against its current enemy it chooses one of
// the registry's cover nodes, or a dynamic spot found at run time in front
// of a wall (a fan of rays, a few a frame) or among the navigation mesh's
// vertices.
//
// The combat-range search (`WithinCombatRange`, `AdvanceTowardsTarget`)
// prefers the nearest node whose distance to the enemy lies in the combat
// band and skips nodes too close to the last cover taken; the random search
// draws among all valid nodes. With none, a dynamic spot is tried unless
// performance mode is on. Distances compared here are squared.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CoverNodeScript;
class NavmeshInterface;

/// What a search found; empty when `foundCover` is false.
struct CoverData {
  bool foundCover = false;
  eng::Vec3 hidingPosition{0};
  eng::Vec3 firingPosition{0};
  bool isDynamicCover = false;
  /// The node, or none for a dynamic spot.
  eng::Handle<CoverNodeScript> coverNodeScript;
};

class CoverFinderScript : public eng::Behaviour {
 public:
  enum class CoverSeekMethods { RandomCover = 0, WithinCombatRange = 1, AdvanceTowardsTarget = 2 };
  enum class DynamicCoverMethods { NavmeshScan = 0, Raycasts = 1 };

  CoverSeekMethods currentCoverSeekMethod = CoverSeekMethods::WithinCombatRange;
  eng::Vec3 lastCoverPos{0};
  /// Navigation-mesh scan: lower bound of a vertex's squared distance from
  /// the scan origin.
  float minDistBetweenLastCover = 20.0f;
  /// Node searches: a node's squared distance from lastCoverPos must exceed
  /// this.
  float minDistBetweenLastCoverSquared = 10.0f;
  /// The combat band around the enemy.
  float minCoverDistFromEnemy = 10.0f;
  float maxCoverDistFromEnemy = 50.0f;
  float minCoverDistSqrd = 0.0f;
  float maxCoverDistSqrd = 0.0f;
  /// Compared with the squared distance from the soldier to a node.
  float maxDistToCover = 9999.0f;
  /// Squared when the finder starts; scene data the searches do not read.
  float minDistToAdvance = 5.0f;
  std::vector<eng::Handle<CoverNodeScript>> coverNodeScripts;
  DynamicCoverMethods dynamicCoverSelectionMode = DynamicCoverMethods::Raycasts;
  bool shouldUseDynamicCover = true;
  bool useFirstDynamicCoverFound = true;
  float dynamicCoverMaxDistFromMe = 15.0f;
  float dynamicCoverNodeHeightOffset = 0.3f;
  float dynamicCoverNodeFireOffset = 1.5f;
  float dynamicCoverWidthNeededToHide = 1.5f;
  float maxDistBehindDynamicCover = 5.0f;
  /// The navigation-mesh vertices are read once when the finder starts;
  /// when false, again at every navigation-mesh scan.
  bool useOnlyStaticCover = true;
  float defendingDist = 20.0f;
  float defendingDistSquared = 0.0f;
  eng::Handle<eng::Transform> myTransform;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  eng::Handle<NavmeshInterface> navI;
  std::vector<eng::Vec3> verts;
  /// Degrees between the rays of the wall scan.
  int angleBetweenCasts = 10;
  float maxRayDist = 1000.0f;
  float rayCastHeightOffGround = 0.1f;
  /// Hiding distance in front of a wall.
  float distFromWallToBe = 1.0f;
  /// The wall scan's rays go out a few directions a frame: a scan the
  /// search that starts it does not finish carries on in the frames after,
  /// and the next search against the same enemy takes what it found. The
// soldiers of a level share a budget of directions each frame.
  int wallScanDirectionsPerFrame = 4;
  /// Seconds after a wall scan that found nothing before the next one may
  /// start (authored for this project).
  float wallScanRetryTime = 1.0f;

  void start() override;
  void update() override;

  CoverData FindCover(eng::Transform* targetTransform);
  /// With a defended object, nodes must lie within defendingDist of it and
  /// dynamic scans start from it.
  CoverData FindCover(eng::Transform* targetTransform, eng::Transform* transformToDefend);
  /// No node is too close to the last cover any more.
  void ResetLastCoverPos() { lastCoverPos = eng::Vec3(100000.0f); }

 private:
  CoverData combatRangeSearch(const eng::Transform& enemy, const eng::Transform* defend);
  CoverData randomSearch(const eng::Transform& enemy, const eng::Transform* defend);
  CoverData dynamicFallback(const eng::Transform& enemy, const eng::Transform* defend);
  CoverData wallScan(const eng::Transform& enemy, const eng::Transform* defend);
  CoverData navmeshScan(const eng::Transform& enemy, const eng::Transform* defend);
  CoverData take(CoverNodeScript& node);
  CoverData dynamicSpot(eng::Vec3 hiding, eng::Vec3 firing);
  bool blocked(eng::Vec3 from, eng::Vec3 to, const eng::Transform& enemy) const;
  /// Looks along up to `directions` more directions of the running scan.
  void advanceWallScan(int directions);

  struct WallScan {
    bool running = false;
    bool done = false;
    eng::Handle<eng::Transform> enemy;
    eng::Vec3 from{0};  ///< where the rays leave, just above the ground
    eng::Vec3 dir{0};   ///< the first ray's direction
    int turned = 0;     ///< degrees looked round so far
    bool found = false;
    eng::Vec3 hiding{0}, firing{0};
  } wallScan_;
  float wallScanRetryAt_ = -1.0f;
  /// This frame's share of the controller's wall-scan directions.
  int wallScanDirections() const;
};

}  // namespace Marlowen
