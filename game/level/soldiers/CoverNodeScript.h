#pragma once
// A cover node on a map: a spot to hide at (the node's position) and a
// spot to fire from (`firingPosition`, beside the cover). The registry
// collects the nodes (objects tagged "Cover") when it is created. For now
// the node holds what the cover behaviour uses; node scans, sight nodes and
// advanced-cover directions grow with the cover search.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CoverNodeScript : public eng::Behaviour {
 public:
  /// Where to stand to fire, in world space; the node itself when zero.
  eng::Vec3 firingPosition{0};
  eng::Vec3 advancedCoverDirection{0};
  eng::Vec3 faceDir{0, 0, 1};
  /// Height of the eyes of a soldier crouching here.
  float eyeHeight = 1.0f;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  bool occupied = false;

  eng::Vec3 GetPosition() const;
  eng::Vec3 GetFiringPosition() const;
  void setOccupied(bool on) { occupied = on; }
  bool isOccupied() const { return occupied; }
  /// The node hides a soldier from `target`: the line from its eyes to the
  /// target is blocked (by something other than the target itself).
  bool CheckForSafety(const eng::Transform& target) const;
};

}  // namespace Marlowen
