/*
 * On start, copies its projectile shake settings into CameraShake1's shared values.
 */
#include "game/player/CameraShakeCaller.h"

#include "game/player/CameraShake1.h"

void CameraShakeCaller::start() {
  CameraShake1::shakeDuration = ProjectileShakeDuration;
  CameraShake1::shakeAmount = ProjectileShakeAmount;
}
