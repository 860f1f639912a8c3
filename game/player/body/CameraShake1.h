#pragma once
// A simple random shake of a transform, driven by two statics that a
// projectile effect sets (CameraShakeCaller).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class CameraShake1 : public eng::Behaviour {
 public:
  /// Seconds of shake left.
  static inline float shakeDuration = 0.0f;
  /// Largest offset; it fades by decreaseFactor per second once the shake ends.
  static inline float shakeAmount = 0.7f;

  /// The transform that shakes (its own when not set).
  eng::Handle<eng::Transform> camTransform;
  float decreaseFactor = 1.0f;
  /// Rest local position, taken each time the component becomes active.
  eng::Vec3 originalPos{0};

  void awake() override;
  void onEnable() override;
  void update() override;
};
