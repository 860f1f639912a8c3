#pragma once
// A cover node on a map (an object tagged "Cover"; the registry collects
// them when it is created): a hiding point (the node's position) and a
// firing point beside or above it (`SightNodeOffSet` in the node's own
// axes). A node is valid cover against an enemy when the enemy cannot see
// the hiding point and the soldier can fire from the firing point. An
// advanced node knows the direction of its nearest wall: an enemy on the
// open side (within half of `angleForAdvancedCover` of the direction away
// from the wall) makes it unsafe whatever blocks the line; `faceDir` is the
// lean side (-1 left, 0 centre, 1 right) the soldier's animation uses.
//
// Routine "ActivateNode" (float seconds).

#include <initializer_list>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CoverNodeScript : public eng::Behaviour {
 public:
  /// The firing point's offset: x along the node's forward axis, y along its
  /// up axis, z along its right axis.
  eng::Vec3 SightNodeOffSet{0, 1, 0};
  /// Hiding and firing points, taken when the node starts.
  eng::Vec3 myPosition{0};
  eng::Vec3 sightNodePosition{0};
  float nodeRadiusVisualization = 0.1f;
  bool alwaysDisplay = true;
  /// What blocks sight for this node.
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  bool isActive = true;
  bool occupied = false;
  bool isAdvancedCover = true;
  /// Full angle, degrees, of the directional safety test.
  float angleForAdvancedCover = 100.0f;
  /// From the node toward its nearest wall.
  eng::Vec3 advancedCoverDirection{0, 0, 1};
  bool shouldAutoChooseDirection = true;
  /// Squared distance of the nearest wall found so far by the direction
  /// choice.
  float closestDistSoFar = 999999.0f;
  /// Reach of the four wall rays of the direction choice.
  float wallSearchDistance = 10.0f;
  /// Lean side: -1, 0 or 1.
  int faceDir = 0;

  CoverNodeScript();
  void start() override;

  /// Active, hidden from `targetPos` and able to fire at it. Colliders of
  /// the object trees in `ends` do not block (the enemy's and the soldier's
  /// own bodies).
  bool ValidCoverCheck(eng::Vec3 targetPos, std::initializer_list<const eng::Transform*> ends = {}) const;
  /// True when the node keeps the soldier safe from `targetPos`.
  bool CheckForSafety(eng::Vec3 targetPos, std::initializer_list<const eng::Transform*> ends = {}) const;
  eng::Vec3 GetSightNodePosition() const { return sightNodePosition; }
  eng::Vec3 GetPosition() const { return myPosition; }
  /// The node may be chosen again `t` seconds (game time) from now.
  eng::Routine ActivateNode(float t);
  void DeActivateNode() { isActive = false; }
  bool isOccupied() const { return occupied; }
  void setOccupied(bool b) { occupied = b; }
  void FindFaceDir();
  void AutoSetCoverDirection();
  /// `dirNow` becomes the direction when its wall is nearer than any so far.
  eng::Vec3 CompareDists(eng::Vec3 oldDir, eng::Vec3 dirNow);
  /// Takes the points from the node's pose (also done when it starts).
  void TakePose();
};

}  // namespace Marlowen
