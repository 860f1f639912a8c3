#pragma once
// A computer driver: steers its car toward a target object (a bot's lap
// tracker) at full throttle, easing off in sharp turns. It drives only while
// enabled; the race enables it when the count ends.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class CarController;
class Transform;
}  // namespace eng

class CarAIControl : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  /// Steering per degree the target lies off the car's nose.
  float steerSensitivity = 0.05f;
  /// Throttle in a turn sharper than `cautiousAngle` degrees.
  float cautiousThrottle = 0.6f;
  float cautiousAngle = 35.0f;

  void start() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  eng::Handle<eng::CarController> car_;
};
