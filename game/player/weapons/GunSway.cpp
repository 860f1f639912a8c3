/*
 * Turns the camera's rotation from frame to frame into a lag of the weapon. The update measures
 * the turn, scales it by stance, zoom and the current weapon, hands the side and raise offsets to
 * the iron sights, and writes this object's local rotation including the roll. The links to the
 * player's components are gathered from the camera at start and sought again while the walker or
 * the player is missing. The fixed step takes part only in the zoomed sniper mode, where it copies
 * the camera's pose.
 */
#include "game/player/weapons/GunSway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"

using namespace eng;

namespace {
constexpr int kSniperMode = 3;

// Expresses each angle as the short turn from zero, so 350 degrees become -10.
Vec3 signedAngles(Vec3 e) { return {math::deltaAngle(0, e.x), math::deltaAngle(0, e.y), math::deltaAngle(0, e.z)}; }
}  // namespace

void GunSway::findLinks() {
  if (!cameraTransform)
    if (Camera* cam = Camera::main()) cameraTransform = &cam->transform();
  const Transform* camT = cameraTransform.get();
  const CameraControl* rig = camT ? camT->gameObject().getComponent<CameraControl>() : nullptr;
  GameObject* player = rig ? rig->playerObj.get() : nullptr;
  if (!player) return;
  player_ = player->getComponent<FPSPlayer>();
  walker_ = player->getComponent<FPSRigidBodyWalker>();
  ironsights_ = player->getComponent<Ironsights>();
  input_ = player->getComponent<InputControl>();
  if (FPSPlayer* p = player_.get()) look_ = p->MouseLookComponent;
  // The look component named by the player comes first and the camera's parent is the fallback.
  // camT cannot be null here, because without it there is no rig and the method has already
  // returned.
  if (!look_)
    if (const Transform* parent = camT->parent()) look_ = parent->gameObject().getComponent<SmoothMouseLook>();
  if (GameObject* weaponRoot = rig->weaponObj.get()) weapons_ = weaponRoot->getComponent<PlayerWeapons>();
}

void GunSway::start() { findLinks(); }

void GunSway::update() {
  if (AdsAdopter::adDisplaying) return;
  const float dt = Time::deltaTime();
  // A stopped or zero-length frame is skipped because the sway gains below are divided by dt.
  if (Time::timeScale() <= 0.0f || dt <= 0.0f) return;
  if (!walker_ || !player_) findLinks();
  const Transform* camT = cameraTransform.get();
  FPSRigidBodyWalker* walker = walker_.get();
  FPSPlayer* player = player_.get();
  Ironsights* sights = ironsights_.get();
  if (!camT || !walker || !player || !sights) return;
  const PlayerWeapons* weapons = weapons_.get();
  const WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
  const float unzoomed = weapon ? weapon->swayAmountUnzoomed : 1.0f;
  const float zoomedAmt = weapon ? weapon->swayAmountZoomed : 1.0f;
  const bool meleeWeapon = weapon && weapon->meleeSwingDelay != 0.0f;

  swayVal = player->zoomed ? swayAmount * 0.5f : swayAmount;
  // canRun is tested before the zoom, so it wins when both hold. With the default amounts and
  // weapon factors of 1, the limit is 0.02 here, 0.0125 zoomed (0.025 x the halved 0.5) and 0.035
  // otherwise.
  if (walker->canRun) {
    swingAmt = 0.02f * swayVal * unzoomed;
    swingSpeed = 0.000025f * swayVal * unzoomed;
    rollSpeed = 0.0f;
  } else if (player->zoomed && !sights->reloading && !meleeWeapon) {
    swingAmt = 0.025f * swayVal * zoomedAmt;
    swingSpeed = 0.0001f * swayVal * zoomedAmt;
    rollSpeed = rollSwayAmount * 0.075f * zoomedAmt;
  } else {
    swingAmt = 0.035f * swayVal * unzoomed;
    swingSpeed = 0.00015f * swayVal * unzoomed;
    rollSpeed = rollSwayAmount * 0.025f * unzoomed;
  }
  if (walker->canRun) {
    // At 60 degrees a second, the change between 12 and -16 with the default amounts takes about
    // half a second.
    gunBobYaw = math::moveTowards(gunBobYaw, 12.0f * sprintBobYawAmount, 60.0f * dt);
    gunBobRoll = math::moveTowards(gunBobRoll, 15.0f * sprintBobRollAmount, 60.0f * dt);
  } else {
    gunBobYaw = math::moveTowards(gunBobYaw, -16.0f * walkBobYawAmount, 60.0f * dt);
    gunBobRoll = math::moveTowards(gunBobRoll, 15.0f * walkBobRollAmount, 60.0f * dt);
  }

  // The copy of the camera's angles trails them by a frame; the weapon
  // sways by the difference.
  const Vec3 camAngles = camT->eulerAngles();
  // The first pass starts from the camera's own angles, so the weapon does not swing in from zero.
  if (!anglesSeeded_) {
    dampedAngles_ = camAngles;
    anglesSeeded_ = true;
  }
  const float pitchDiff = math::deltaAngle(dampedAngles_.x, camAngles.x);
  const float yawDiff = math::deltaAngle(dampedAngles_.y, camAngles.y);
  for (int i = 0; i < 3; ++i) {
    // The target is placed next to the damped value so that damping takes the short way past the
    // 360 seam: from 359 towards 1 the target becomes 361.
    const float target = dampedAngles_[i] + math::deltaAngle(dampedAngles_[i], camAngles[i]);
    dampedAngles_[i] = math::smoothDamp(dampedAngles_[i], target, dampVelocity_[i], dampSpeed, dt);
  }
  const SmoothMouseLook* look = look_.get();
  // The window shrinks with the time scale, to 0.1 at half speed. While it lasts and dzAiming is
  // off, neither branch below runs and the last offsets are held.
  const bool justMoved = look && Time::time() < look->playerMovedTime + 0.2f * Time::timeScale();
  if (dzAiming) {
    const InputControl* input = input_.get();
    localRaise = input ? -0.002f * input->lookY : 0.0f;
    localSide = input ? -0.002f * input->lookX : 0.0f;
  } else if (!justMoved) {
    // Dividing by dt makes the offset follow the turn rate and not the frame rate: with a gain of
    // 0.00015, 2 degrees in 1/60 s and 4 degrees in 1/30 s both give 0.018.
    localRaise = swingSpeed / dt * pitchDiff;
    localSide = -swingSpeed / dt * yawDiff;
  }
  localRaise = math::clamp(localRaise, -swingAmt, swingAmt);
  localSide = math::clamp(localSide, -swingAmt, swingAmt);
  sights->side = localSide;
  sights->raise = localRaise;

  // Roll sway: the weapon banks against a turn, settling over a tenth of a
  // second; leaning tilts it further.
  const float rollTarget = math::clamp(-rollSpeed / dt * yawDiff, -10.0f, 10.0f);
  localRoll = math::smoothDamp(localRoll, rollTarget, rollVelocity_, 0.1f, dt);
  const Vec3 cam = signedAngles(camAngles);
  // A leanAmt of 1 adds -10 degrees on top of the sway roll, whose target is itself limited to 10
  // either way.
  transform().setLocalEulerAngles({cam.x, cam.y, localRoll - 10.0f * walker->leanAmt});
}

void GunSway::fixedUpdate() {
  if (AdsAdopter::adDisplaying) return;
  if (LevelSelectionHandlerV2::modeSelected != kSniperMode || !AccessibleObjectsHandler::isZoomed) return;
  if (const Transform* camT = cameraTransform.get())
    transform().setPositionAndRotation(camT->position(), camT->rotation());
}
