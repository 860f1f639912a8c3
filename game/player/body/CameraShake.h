#pragma once
// Shake settings a scene carries; the shake itself is CameraShake1's.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class CameraShake : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> camTransform;
  float shakeDuration = 0.0f;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
};
