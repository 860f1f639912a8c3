#pragma once
// The soldier's cover finder, as the cover behaviour asks it: the nearest
// free cover node within reach that hides the soldier from the target.
// For now it searches the registry's nodes only; scans for dynamic cover
// spots on the navigation mesh grow with the cover search.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class CoverNodeScript;

/// What a search found.
struct CoverFound {
  bool found = false;
  /// Scanned rather than from a node (then `node` is empty).
  bool dynamic = false;
  eng::Handle<CoverNodeScript> node;
  eng::Vec3 hidingPos{0};
  eng::Vec3 firingPos{0};
};

class CoverFinderScript : public eng::Behaviour {
 public:
  /// Nodes farther from the soldier than this are not considered.
  float maxDistToCover = 40.0f;
  /// Nodes closer to the target than this are not considered.
  float minDistFromTarget = 4.0f;
  eng::Vec3 lastCoverPos{0};

  CoverFound FindCover(eng::Transform* target);
  void ResetLastCoverPos() { lastCoverPos = eng::Vec3(0); }
};

}  // namespace Marlowen
