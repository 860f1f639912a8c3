/*
 * Turns look input and recoil into this object's local rotation. onEnable zeroes the angles and
 * takes a base rotation; update then adds input, clamps, and combines base, yaw and pitch into a
 * target that it smooths toward. LookAtEnemy reads the stored deltas, and while it holds an enemy
 * and the look is nearly still, the base is retaken from the transform instead. In sniper mode the
 * base can also come from a moving carrier.
 */
#include "game/player/body/SmoothMouseLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/LookAtEnemy.h"

using namespace eng;

namespace {
constexpr int kSniperMode = 3;

// Maps an angle to the range around zero, so 350 becomes -10 and can be compared with symmetric
// limits.
float signedAngle(float degrees) { return math::deltaAngle(0.0f, degrees); }

Quat yawPitch(Quat q) {
  const Vec3 e = math::eulerAngles(q);
  return math::euler(e.x, e.y, 0.0f);
}
}  // namespace

SmoothMouseLook::SmoothMouseLook() {
  method("SetCustomVal", [this] { SetCustomVal(); });
  method("resetValuesExceptOriginalRotation", [this] { resetValuesExceptOriginalRotation(); });
}

// Whole turns go first and the sign is kept: 370 becomes 10 and -370 becomes -10 before the limits
// apply.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  return math::clamp(std::fmod(angle, 360.0f), min, max);
}

float SmoothMouseLook::GetObjectRotationx() const { return signedAngle(transform().localEulerAngles().x); }
float SmoothMouseLook::GetObjectRotationy() const { return signedAngle(transform().localEulerAngles().y); }
float SmoothMouseLook::GetObjectRotationz() const { return signedAngle(transform().localEulerAngles().z); }

// Leaves originalRotation alone, so without a new base the look returns to the old one.
void SmoothMouseLook::resetState() {
  recoilX = recoilY = 0.0f;
  rotationX = rotationY = 0.0f;
  horizontalDelta = verticalDelta = 0.0f;
  xQuaternion = kIdentity;
  yQuaternion = kIdentity;
}

void SmoothMouseLook::resetValuesExceptOriginalRotation() { resetState(); }

// Zeroed angles plus a base taken from the current world pitch and yaw make later input count from
// where the object points now.
void SmoothMouseLook::SetCustomVal() {
  resetState();
  originalRotation = yawPitch(transform().rotation());
}

void SmoothMouseLook::onEnable() {
  // Once the flag is set, re-enabling in sniper mode keeps the angles and the base, so the
  // player's aim survives it.
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode && checkCustomVal) return;
  resetState();
  myTransform = &transform();
  if (!playerObj) {
    if (Camera* cam = Camera::main())
      if (CameraControl* rig = cam->getComponent<CameraControl>()) playerObj = rig->playerObj;
  }
  if (GameObject* player = playerObj.get()) InputComponent = player->getComponent<InputControl>();
  if (Rigidbody* body = getComponent<Rigidbody>()) body->setConstraints(RigidbodyConstraints::FreezeRotation);
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode) {
    originalRotation = yawPitch(transform().localRotation());
  } else {
    // The base is the rig's heading; a look object without a parent takes
    // its own.
    const Transform* parent = transform().parent();
    originalRotation = yawPitch(parent ? parent->rotation() : transform().rotation());
  }
  sensitivityAmt = sensitivity;
}

void SmoothMouseLook::start() { startRoutine(markCustomValAfterStart()); }

Routine SmoothMouseLook::markCustomValAfterStart() {
  // Real seconds, so a pause or slow motion does not stretch the wait.
  co_await waitRealSeconds(3.0f);
  checkCustomVal = true;
}

void SmoothMouseLook::update() {
  if (AdsAdopter::adDisplaying) return;
  const float timeScale = Time::timeScale();
  const float dt = Time::deltaTime();
  // Also protects the smoothing below, which divides by the time scale.
  if (timeScale > 0.0f && dt > 0.0f) {
    const InputControl* input = InputComponent.get();
    const float lookX = input ? input->lookX : 0.0f;
    const float lookY = input ? input->lookY : 0.0f;

    const float previousX = rotationX;
    const float previousY = rotationY;
    if (!dzAiming) {
      rotationX += lookX * sensitivityAmt * timeScale;
      rotationY += (invertVerticalLook ? -lookY : lookY) * sensitivityAmt * timeScale;
    }
    // Recoil that would push past the clamp is folded into the look angles.
    if (recoilY > maximumY - lookY * sensitivityAmt * timeScale) {
      rotationY += recoilY;
      // Cleared with the transfer, or the same recoil would count twice in the sum of both.
      recoilY = 0.0f;
    }
    if (recoilX > maximumX - lookX * sensitivityAmt * timeScale) {
      rotationX += recoilX;
      recoilX = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    // The limits shift by the recoil so that the sum stays inside them: with a maximum of 85 and
    // recoil of 5, rotationY stops at 80.
    rotationY = ClampAngle(rotationY, minimumY - recoilY, maximumY - recoilY);
    inputY = recoilY + rotationY;

    xQuaternion = math::angleAxis(rotationX + recoilX, kUp);
    yQuaternion = math::angleAxis(rotationY + recoilY, kLeft);

    // Measured the short way round, so a yaw that wraps from 359 to 1 counts as 2 degrees, not
    // -358.
    horizontalDelta = math::deltaAngle(previousX, rotationX);
    verticalDelta = math::deltaAngle(previousY, rotationY);

    // LookAtEnemy has been turning this rig, and writing a target built on the old base would turn
    // it back. Retaking the base keeps its turn, and the return skips the rotation write for this
    // frame.
    if (std::fabs(horizontalDelta) < swipeSpeedToBeIgnored && std::fabs(verticalDelta) < swipeSpeedToBeIgnored &&
        LookAtEnemy::AimAssist && LookAtEnemy::enemyCaptured) {
      SetCustomVal();
      return;
    }

    if (!thirdPerson) {
      // Yaw is applied before pitch, so the pitch tilts about the already turned sideways axis.
      const Quat target = originalRotation * xQuaternion * yQuaternion;
      Transform& t = transform();
      // Dividing by the time scale cancels its share in dt, so slow motion does not slow the
      // smoothing; at 60 frames per second the factor is just smoothSpeed.
      if (Time::time() > playerMovedTime + 0.1f)
        t.setLocalRotation(math::slerp(t.localRotation(), target, smoothSpeed * dt * 60.0f / timeScale));
      else
        t.setLocalRotation(target);
      // Blending two rotations without roll can still produce some, so it is removed after each
      // step.
      t.setLocalRotation(yawPitch(t.localRotation()));
    }
  }
  followCarrier();
}

void SmoothMouseLook::followCarrier() {
  if (LevelSelectionHandlerV2::modeSelected != kSniperMode) return;
  const ObjectiveController* objective = ObjectiveController::instance.get();
  if (!objective || !objective->attachControlWithOtherMovingObject) return;
  const Transform* carrier = objective->playerInitPositionAndRotation.get();
  if (!carrier) return;
  // The carrier's rotation becomes the base only past 40 degrees of pitch or 60 of yaw; at 30 and
  // 50 the base stays as it is.
  if (std::fabs(GetObjectRotationx()) > 40.0f || std::fabs(GetObjectRotationy()) > 60.0f)
    originalRotation = carrier->localRotation();
}
