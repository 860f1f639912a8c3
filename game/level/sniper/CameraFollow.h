#pragma once
// The camera of a sniper kill-camera template: it follows the bullet from
// behind, looking at it, and once the bullet is gone drifts back, looking
// at where the bullet went.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class CameraFollow : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  eng::Handle<eng::Transform> secondTarget;
  bool localAxis = false;
  bool isCustomOffset = false;
  eng::Vec3 offset{0};
  /// Scene data; not read here.
  bool startFOVLerp = false;
  float smoothSpeed = 0.1f;

  void start() override;
  void lateUpdate() override;
};
