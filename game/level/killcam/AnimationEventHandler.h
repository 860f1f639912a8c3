#pragma once
// Animation events of the animated kill camera: the bullet's speed, the
// time scale, the strong shake and the camera let go.
//
// Named methods: "SpeedUpBullet" (float), "TimeSet" (float), "SpeedUpShaking",
// "UnparentCam".

#include "engine/core/Behaviour.h"

class AnimationEventHandler : public eng::Behaviour {
 public:
  AnimationEventHandler();
  /// Adds to the speed of the scene's kill-camera bullet.
  void SpeedUpBullet(float speed);
  void TimeSet(float timeRequested);
  void SpeedUpShaking();
  void UnparentCam();
};
