#pragma once
// A placement-only aim helper: each frame it casts a ray from the main
// camera through the viewport point held in its aimPoint's position, and
// turns the camera to a soldier hit box the ray meets.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
}

class AimAssist : public eng::Behaviour {
 public:
  eng::LayerMask rayMask = eng::kDefaultRaycastLayers;
  /// Its position is read as a viewport point (0..1).
  eng::Handle<eng::Transform> aimPoint;

  void update() override;
};
