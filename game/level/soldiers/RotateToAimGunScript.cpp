/*
 * Bends the spine once per frame in lateUpdate, starting from the rest pose recorded in awake.
 * When aiming is allowed, solve puts the full aim pose on the spine; lateUpdate reads it back and
 * shows only a blend from last frame's rotation towards it. Activate renews that starting
 * rotation, so aiming begins from the current pose.
 */
#include "game/level/soldiers/RotateToAimGunScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AdsAdopter.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"

namespace Marlowen {

namespace {

/// An angle read in (-180, 180].
float signedDegrees(float a) {
  a = eng::math::repeat(a, 360.0f);
  // 350 becomes -10, so the limit test in solve sees a small turn and not a large one.
  return a > 180.0f ? a - 360.0f : a;
}

}  // namespace

void RotateToAimGunScript::awake() {
  const eng::Transform* spine = spineBone.get();
  if (!spine) {
    setEnabled(false);
    return;
  }
  spineRotationLastFrame = spine->rotation();
  restLocal_ = spine->localRotation();
}

void RotateToAimGunScript::start() {
  if (ControllerScript::pMode) minDistToAim = 10.0f;
}

void RotateToAimGunScript::Activate() {
  if (const eng::Transform* spine = spineBone.get()) spineRotationLastFrame = spine->rotation();
  isEnabled = true;
}

void RotateToAimGunScript::solve(eng::Transform& spine, eng::Vec3 target, bool fine) {
  const eng::Transform* gun = bulletSpawnTransform.get();
  if (!gun) return;
  const int passes = fine ? std::max(maxIterations, 1) : 1;
  for (int i = 0; i < passes; ++i) {
    // Read anew on each pass, since turning the spine moves the muzzle.
    const eng::Vec3 want = target - gun->position();
    if (fine && eng::math::angle(gun->forward(), want) <= minAngle) break;
    spine.setRotation(eng::math::fromToRotation(gun->forward(), want) * spine.rotation());
  }
  if (fine) return;
  const eng::Vec3 local = eng::math::eulerAngles(spine.localRotation());
  tempSpineLocalEulerAngles = {signedDegrees(local.x), signedDegrees(local.y), signedDegrees(local.z)};
  // An angle past its limit is zeroed, not clamped: with a limit of 90, a local 100 becomes 0
  // while 80 stays.
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(tempSpineLocalEulerAngles[axis]) > maximumRotationAngles[axis]) tempSpineLocalEulerAngles[axis] = 0.0f;
  spine.setLocalRotation(eng::math::euler(tempSpineLocalEulerAngles));
}

void RotateToAimGunScript::lateUpdate() {
  if (AdsAdopter::adDisplaying) return;
  eng::Transform* spine = spineBone.get();
  if (!spine) return;
  if (!targetTransform)
    if (const BaseScript* brain = getComponent<BaseScript>()) targetTransform = brain->targetTransform;
  const eng::Transform* target = targetTransform.get();
  const float dt = eng::Time::deltaTime();
  // No skeletal animation here: the spine's animated pose each frame is its
  // rest pose, as an animator would write it before this runs.
  spine->setLocalRotation(restLocal_);
  // Read after the reset, as the pose to ease back to.
  const eng::Quat animated = spine->rotation();
  if (isEnabled && target && !stopForCover && eng::math::distance(target->position(), spine->position()) > minDistToAim) {
    solve(*spine, target->position(), useHighQualityAiming && !ControllerScript::pMode);
    targetRot = spine->rotation();
    // The cap at 1 keeps a long frame from overshooting. At speed 5 and a frame of 0.02 seconds
    // the spine covers 0.1 of the way, and 0.2 when easing back.
    spine->setRotation(eng::math::slerp(spineRotationLastFrame, targetRot, std::min(rotationSpeed * dt, 1.0f)));
  } else {
    spine->setRotation(eng::math::slerp(spineRotationLastFrame, animated, std::min(2.0f * rotationSpeed * dt, 1.0f)));
  }
  spineRotationLastFrame = spine->rotation();
}

}  // namespace Marlowen
