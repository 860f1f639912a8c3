/*
 * Overwrites the shared shake time and strength, replacing any shake still running.
 */
#include "game/player/body/CameraShakeCaller.h"

#include "game/player/body/CameraShake1.h"

void CameraShakeCaller::start() {
  CameraShake1::shakeDuration = ProjectileShakeDuration;
  CameraShake1::shakeAmount = ProjectileShakeAmount;
}
