/*
 * Passes animation events on to the bullet found in the scene at the time of the call, to the
 * global time scale and to a static flag of CameraShaking.
 */
#include "game/level/killcam/AnimationEventHandler.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/killcam/BulletScript.h"
#include "game/level/killcam/CameraShaking.h"

AnimationEventHandler::AnimationEventHandler() {
  method("SpeedUpBullet", [this](const eng::Arg& a) { SpeedUpBullet(eng::argFloat(a)); });
  method("TimeSet", [this](const eng::Arg& a) { TimeSet(eng::argFloat(a)); });
  method("SpeedUpShaking", [this] { SpeedUpShaking(); });
  method("UnparentCam", [this] { UnparentCam(); });
}

void AnimationEventHandler::SpeedUpBullet(float speed) {
  // Events add up: from a speed of 0.5, two events of 2 give 4.5.
  if (BulletScript* bullet = world().findObjectOfType<BulletScript>()) bullet->speed += speed;
}

void AnimationEventHandler::TimeSet(float timeRequested) { eng::Time::setTimeScale(timeRequested); }

// The shake loop reads the flag on its next turn, and CameraShaking::start clears it.
void AnimationEventHandler::SpeedUpShaking() { CameraShaking::fullSpeedTravel = true; }

void AnimationEventHandler::UnparentCam() {
  if (BulletScript* bullet = world().findObjectOfType<BulletScript>()) bullet->UnparentCam();
}
