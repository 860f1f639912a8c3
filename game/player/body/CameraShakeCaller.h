#pragma once
// Starts the projectile shake: copies its values into CameraShake1's
// statics when it starts.

#include "engine/core/Behaviour.h"

class CameraShakeCaller : public eng::Behaviour {
 public:
  float ProjectileShakeDuration = 0.08f;
  float ProjectileShakeAmount = 0.1f;

  void start() override;
};
