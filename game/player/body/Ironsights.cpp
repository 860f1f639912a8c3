/*
 * Eases the weapon model and the camera's field of view towards targets, working one frame behind:
 * update first smooths towards the targets left by the previous frame, then works out new ones.
 * The stance comes first and sets the animation, field of view and offsets; the zoom decision
 * follows and can replace the field of view. Model placement, pitch and stepBob come last and use
 * the values settled above them. Other components write inputs such as switchMove, jumpAmt and
 * side directly into the fields, so their values are picked up when the next target is built.
 */
#include "game/player/body/Ironsights.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/CamAndWeapAnims.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPivot.h"

using namespace eng;

namespace {

// Goes through the 3D version with z at 0, so the step is limited along the straight line and not
// per axis.
Vec2 moveTowards2(Vec2 current, Vec2 target, float maxDelta) {
  const Vec3 moved = math::moveTowards(Vec3(current, 0.0f), Vec3(target, 0.0f), maxDelta);
  return {moved.x, moved.y};
}

}  // namespace

Ironsights::Ironsights() {
  method("PlayIdleAnim", [this] { PlayIdleAnim(); });
  method("PlayWalkingAnim", [this] { PlayWalkingAnim(); });
  method("PlaySprintingAnim", [this] { PlaySprintingAnim(); });
}

// Runs at start, and again from update while the walker or player is missing. An assigned
// mainCamera is preferred to the global one. Without a camera the links found through it stay
// unset, and update does nothing.
void Ironsights::findLinks() {
  player_ = getComponent<FPSPlayer>();
  walker_ = getComponent<FPSRigidBodyWalker>();
  input_ = getComponent<InputControl>();
  if (!CamAndWeapAnimsComponent) CamAndWeapAnimsComponent = getComponentInChildren<CamAndWeapAnims>(true);
  Camera* cam = mainCamera ? mainCamera.get() : Camera::main();
  if (!cam) return;
  mainCamera = cam;
  cameraControl_ = cam->getComponent<CameraControl>();
  if (const Transform* parent = cam->transform().parent()) look_ = parent->gameObject().getComponent<SmoothMouseLook>();
  weaponPivot_ = cam->gameObject().getComponentInChildren<WeaponPivot>(true);
  if (const CameraControl* rig = cameraControl_.get())
    if (GameObject* weapons = rig->weaponObj.get()) {
      weapons_ = weapons->getComponent<PlayerWeapons>();
      // The weapon object is a second place to look when no pivot was found under the camera.
      if (!weaponPivot_) weaponPivot_ = weapons->getComponentInChildren<WeaponPivot>(true);
    }
}

void Ironsights::start() {
  startTime_ = Time::time();
  findLinks();
}

// Writes all three flags together, so a stance left behind cannot stay on beside the new one.
void Ironsights::setStanceAnim(bool idle, bool walking, bool sprinting) {
  Animator* anim = CamAndWeapAnimator.get();
  if (!anim) return;
  anim->setBool("Idle", idle);
  anim->setBool("Walking", walking);
  anim->setBool("Sprinting", sprinting);
}

void Ironsights::PlayIdleAnim() { setStanceAnim(true, false, false); }
void Ironsights::PlayWalkingAnim() { setStanceAnim(false, true, false); }
void Ironsights::PlaySprintingAnim() { setStanceAnim(false, false, true); }

// Uses the rig's height when there is one, otherwise the walker's. The 0.01 margin accepts a
// height that has not quite reached its target.
bool Ironsights::cameraAtStandingHeight(const FPSRigidBodyWalker& walker) const {
  const CameraControl* rig = cameraControl_.get();
  const float height = rig ? rig->dampOrg : walker.midPos;
  return height >= walker.standingCamHeight - 0.01f;
}

// With a standing height of 1.0 this is true below 0.85. From there up to 0.99 neither height test
// holds, and stepBob relies on that gap.
bool Ironsights::cameraLow(const FPSRigidBodyWalker& walker) const {
  const CameraControl* rig = cameraControl_.get();
  const float height = rig ? rig->dampOrg : walker.midPos;
  return height < 0.85f * walker.standingCamHeight;
}

void Ironsights::playZoomSound(const AudioClip& clip) {
  AudioSource* source = aSource.get();
  if (!source) return;
  // The sound slows down and drops in pitch along with slow motion.
  source->pitch = Time::timeScale();
  source->playOneShot(clip, 1.0f);
}

void Ironsights::update() {
  if (AdsAdopter::adDisplaying || ActionCamController::actionCamStarted) return;
  const float dt = Time::deltaTime();
  const float timeScale = Time::timeScale();
  // Nothing eases or changes target while the clock is stopped.
  if (timeScale <= 0.0f || dt <= 0.0f) return;
  if (!walker_ || !player_) findLinks();
  FPSRigidBodyWalker* walker = walker_.get();
  FPSPlayer* player = player_.get();
  Camera* cam = mainCamera.get();
  if (!walker || !player || !cam) return;
  SmoothMouseLook* look = look_.get();
  const PlayerWeapons* weapons = weapons_.get();
  WeaponBehavior* weapon = WeaponBehaviorComponent.get();
  const InputControl* input = input_.get();
  const float now = Time::time();

  // 1. The smoothed pose follows the target set last frame; just after a
  // forced move of a still player it jumps there.
  yDampSpeedAmt = math::moveTowards(yDampSpeedAmt, yDampSpeed, dt);
  if (look && now < look->playerMovedTime + 0.1f && !walker->moving) {
    newPos = nextPos;
    zPosRec = zPosRecNext;
  } else {
    // The smoothing time for x and y is itself eased, by one unit per second, so going from 0.18
    // to 0.09 takes 0.09 s and does not jolt the weapon. The time for z changes at once.
    newPos.x = math::smoothDamp(newPos.x, nextPos.x, posVelocity_.x, yDampSpeedAmt, dt);
    newPos.y = math::smoothDamp(newPos.y, nextPos.y, posVelocity_.y, yDampSpeedAmt, dt);
    newPos.z = math::smoothDamp(newPos.z, nextPos.z, posVelocity_.z, zDampSpeed, dt);
    zPosRec = math::smoothDamp(zPosRec, zPosRecNext, recVelocity_, 0.25f, dt);
  }

  // 2. Field of view; the weapon camera keeps its fixed difference.
  newFov = math::smoothDamp(cam->fieldOfView, nextFov, fovVelocity_, FovSmoothSpeed, dt);
  if (Camera* weaponCam = weaponCamera.get()) weaponCam->fieldOfView = cam->fieldOfView - weaponCamFovDiff;
  cam->fieldOfView = newFov;

  // Without a weapon the field of view still eases, but no new targets are set.
  if (!weapon) return;
  // A nonzero swing delay marks a melee weapon, which gets no zoom sounds and none of the zoomed
  // bob or sway.
  const bool melee = weapon->meleeSwingDelay != 0.0f;

  // 3. Kick-back for a tenth of a second after each shot, else the pull.
  if (now - weapon->shootStartTime < 0.1f)
    zPosRecNext = player->zoomed ? weapon->kickBackAmtZoom : weapon->kickBackAmtUnzoom;
  else if (weapon->pullBackAmt != 0.0f)
    zPosRecNext = weapon->pullBackAmt * weapon->fireHoldMult;
  else
    zPosRecNext = 0.0f;

  // 4. Stance animation and field of view.
  const bool standing = cameraAtStandingHeight(*walker);
  // Crouching counts at once, while the height test keeps the low pose during the rise until the
  // camera passes 85 percent.
  const bool low = walker->crouched || cameraLow(*walker);
  bool sprintPose = false;
  // Marks a sprint pose that is held back. Section 5 then matches neither of its moving branches,
  // so the bobMove set below survives.
  bool sprintCancelled = false;
  if (!walker->moving) {
    PlayIdleAnim();
    nextFov = defaultFov;
  } else {
    const bool upright = walker->sprintActive && !walker->crouched && !walker->cancelSprint && standing &&
                         walker->proneRisen;
    // Crawling already excludes reloading and upright already excludes cancelSprint, so the cancel
    // test below catches a reload only for upright sprinting and cancelSprint only for crawling.
    const bool crawling = !reloading && !walker->proneRisen && !walker->crouched && (walker->prone || walker->sprintActive);
    if ((upright || crawling) && walker->fallingDistance < 0.75f && !player->zoomed && !walker->jumping) {
      sprintPose = true;
      if (walker->cancelSprint || (reloading && !walker->sprintReload)) {
        sprintCancelled = true;
        nextFov = defaultFov;
        bobMove = -0.01f;
        if (!walker->prone) switchMove = 0.0f;
      } else {
        // In the air the idle animation plays, but the field of view is still chosen as for a
        // sprint.
        if (walker->grounded)
          PlaySprintingAnim();
        else
          PlayIdleAnim();
        // Where only forward sprinting counts, moving sideways or back does not widen the view.
        const bool noForward = walker->forwardSprintOnly && walker->inputY <= 0.0f;
        nextFov = walker->prone || noForward ? defaultFov : sprintFov;
      }
    } else {
      if (walker->grounded)
        PlayWalkingAnim();
      else
        PlayIdleAnim();
      nextFov = defaultFov;
    }
  }

  // 5. Pose offsets.
  if (walker->moving) {
    if (sprintPose && !sprintCancelled) {
      // At 60 frames a second the step is about 0.27, so offsets smaller than that are reached
      // within one frame.
      sprintXPositionAmt = math::moveTowards(sprintXPositionAmt, reloading ? 0.0f : weapon->sprintXPosition, 16.0f * dt);
      if (reloading) {
        bobMove = sideMove = 0.0f;
      } else {
        bobMove = gunup + weapon->sprintYPosition;
        sideMove = 0.0f;
      }
    } else if (!sprintPose) {
      sprintXPositionAmt = math::moveTowards(sprintXPositionAmt, 0.0f, 16.0f * dt);
      if (reloading) {
        bobMove = sideMove = 0.0f;
      } else if (player->zoomed && !melee) {
        // The zoom pose adds bobMove, so it is zeroed to keep the sights from being pushed off
        // line.
        bobMove = 0.0f;
      } else if (low) {
        bobMove = weapon->crouchWalkYPosition;
        sideMove = weapon->crouchXPosition;
      } else {
        bobMove = weapon->walkYPosition;
        sideMove = 0.0f;
      }
    }
    idleX = idleY = 0.0f;
    horizontalGunPosAmt = weapon->unzoomXPosition + sprintXPositionAmt;
  } else {
    // Standing still does not use this offset, but letting it run down slowly means a quick
    // restart of movement continues from what is left.
    if (sprintXPositionAmt > 0.0f) sprintXPositionAmt = std::max(0.0f, sprintXPositionAmt - 0.25f * dt);
    if (low && !player->zoomed) {
      bobMove = weapon->crouchYPosition;
      sideMove = weapon->crouchXPosition;
    } else {
      bobMove = sideMove = 0.0f;
    }
    // k times a is the peak of the sway: with an idleSwayAmt of 1 the weapon moves at most 0.0012
    // to each side.
    float k = 0.0012f;
    float a = weapon->idleSwayAmt;
    if (player->zoomed && !melee) {
      k = 0.0005f;
      a = weapon->zoomIdleSwayAmt;
    } else if (walker->swimming) {
      k = 0.003f;
      a = weapon->swimIdleSwayAmt;
    }
    // The two sines run at different rates, so the weapon drifts along a changing curve instead of
    // a fixed diagonal.
    idleX = std::sin(1.25f * now) * k * a;
    idleY = std::sin(1.5f * now) * k * a;
    horizontalGunPosAmt = weapon->unzoomXPosition;
  }

  // 6. Jump offset.
  if (walker->jumping || walker->fallingDistance > 1.25f)
    jumpmove = player->zoomed ? -0.01f : (walker->airTime < 0.175f ? 0.015f : -0.025f);
  else
    jumpmove = 0.0f;

  // 7. Move amount.
  const float deadzone = input ? input->deadzone : 0.0f;
  // The dead zone is added to the forward amount before the clamp. With a dead zone of 0.05, no
  // input gives 0.05 and full forward still gives 1.
  moveInputSpeed = walker->sprintActive
                       ? 1.0f
                       : math::clamp01(std::max(std::fabs(walker->inputX), std::fabs(walker->inputY) + deadzone));
  // A full change from 0 to 1 takes about 0.29 s.
  moveInputAmt = math::moveTowards(moveInputAmt, moveInputSpeed, 3.5f * dt);
  // The floor of 0.01 matters because stepBob divides by this value.
  swimBobSpeedAmt = walker->swimming ? std::max(swimBobSpeedFactor, 0.01f) : 1.0f;

  // 8. Zoom pose or unzoomed pose.
  const bool switchReady = !weapons || now > weapons->switchTime + weapon->readyTimeAmt;
  const bool unarmedSelected = weapons && weapons->currentWeapon == weapons->unarmedIndex;
  // A weapon that zooms to block, and cannot shoot from the block, leaves the zoom pose after a
  // shot until fireRate has passed.
  const bool blockRecovering = weapon->zoomIsBlock && !weapon->shootFromBlock && now < weapon->shootStartTime + weapon->fireRate;
  // The pose waits for a weapon switch and the last reload to finish, even if the player is
  // already zoomed. A backstab can enter it without zoom and ignores the block recovery.
  const bool zoomPose = (player->zoomed || (player->canBackstab && weapon->shooting)) && player->hitPoints > 1.0f &&
                        switchReady && !reloading && !unarmedSelected &&
                        weapon->reloadLastStartTime + weapon->reloadLastTime < now &&
                        (player->canBackstab || !blockRecovering);

  // Full sideways input with a strafeSideAmt of 0.5 shifts the weapon by 0.05. The sprint depth
  // applies only when the sprint is neither cancelled nor reloading.
  const Vec3 unzoomedTarget{
      horizontalGunPosAmt + sideMove + idleX + side + walker->leanAmt / 60.0f + walker->inputX * 0.1f * strafeSideAmt,
      weapon->unzoomYPosition + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove + bobMove,
      sprintPose && !sprintCancelled && !reloading ? weapon->sprintZPosition : weapon->unzoomZPosition};
  if (!zoomPose) {
    nextPos = unzoomedTarget;
    FovSmoothSpeed = 0.18f;
    yDampSpeed = weapons && weapons->switching ? 0.2f : 0.18f;
    zDampSpeed = 0.1f;
    walker->zoomSpeed = false;
    // zoomSfxState lets each sound play once per change of pose. It starts true, so a fresh start
    // makes no sights-down sound.
    if (!zoomSfxState && !melee && !weapon->unarmed) {
      playZoomSound(sightsDownSnd);
      zoomSfxState = true;
    }
    // Worked out from the base sensitivity each time, so the multipliers never pile up from frame
    // to frame.
    if (look) look->sensitivityAmt = look->sensitivity * UIHandlerV2::sensitivityMultiplier;
  } else {
    // Only the field of view zooms here. The sound state is not touched, so this kind of aiming
    // has no sights-up sound.
    if (dzAiming) {
      nextPos = unzoomedTarget;
      nextFov = weapon->zoomFOVDz;
    } else {
      const bool backstab = player->canBackstab;
      // Look sway is cut to two thirds, and sideMove and lean are left out, which keeps the weapon
      // closer to the sight line.
      nextPos = {(backstab ? weapon->backstabXPosition : weapon->zoomXPosition) + idleX + side / 1.5f +
                     walker->inputX * 0.1f * strafeSideAmt,
                 (backstab ? weapon->backstabYPosition : weapon->zoomYPosition) + idleY + raise / 1.5f + bobMove +
                     switchMove + climbMove + jumpAmt + jumpmove,
                 backstab ? weapon->backstabZPosition : weapon->zoomZPosition};
      // Replaces the field of view that the stance chose in section 4.
      nextFov = weapon->zoomFOV;
      if (zoomSfxState && !melee && !weapon->unarmed) {
        playZoomSound(sightsUpSnd);
        zoomSfxState = false;
      }
    }
    FovSmoothSpeed = 0.09f;
    yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;
    // A backstab ends the update here, so strafe, placement, pitch and bob keep their last values.
    if (player->canBackstab) return;
    walker->zoomSpeed = true;
    if (look && !weapon->zoomIsBlock)
      look->sensitivityAmt = look->sensitivity * weapon->zoomSensitivity * UIHandlerV2::sensitivityScopeMultiplier;
  }

  // 11. Strafe offset.
  const bool forwardOk = walker->forwardSprintOnly
                             ? walker->inputY > 0.0f && !(std::fabs(walker->inputX) > 0.0f && std::fabs(walker->inputY) < 0.75f)
                             : walker->moving;
  // With forwardSprintOnly, a sideways push needs at least 0.75 forward: (0.3, 0.7) fails and
  // (0.3, 0.8) passes. Holding fire also ends the sprint bob.
  const bool sprintBob = walker->sprintActive && forwardOk && !walker->cancelSprint && !walker->crouched &&
                         !walker->prone && standing && !player->zoomed && !(input && input->fireHold);
  float strafeTarget = zoomPose ? weapon->strafeSideZoom : sprintBob ? weapon->strafeSideSprint : weapon->strafeSideUnzoom;
  if (reloading) strafeTarget = 0.0f;
  strafeSideAmt = math::moveTowards(strafeSideAmt, strafeTarget, 16.0f * dt);

  // 12. Placement of the weapon model.
  const CamAndWeapAnims* anims = CamAndWeapAnimsComponent.get();
  const Vec3 weapPosAnim = anims ? anims->weapPosAnim : kZero;
  const Vec3 weapAngleAnim = anims ? anims->weapAngleAnim : kZero;
  Transform* model = gun.get();
  // The model stays where it is for the first 0.3 s after start.
  if (model && now - startTime_ > 0.3f && !weapon->unarmed) {
    // Kick-back is added after the smoothing, so it keeps its own timing and does not disturb
    // newPos.
    model->setLocalPosition({newPos.x + weapPosAnim.x * weapPositionBobAmt.x,
                             newPos.y + weapPosAnim.y * weapPositionBobAmt.y,
                             newPos.z + zPosRec - weapPosAnim.z * weapPositionBobAmt.z});
    // The rotation about the pivot point below also shifts the parent, so it is drawn slowly back
    // to its origin.
    if (Transform* parent = model->parent())
      parent->setLocalPosition(math::moveTowards(parent->localPosition(), kZero, 0.005f * dt));
  }

  // 13. Weapon pitch about the pivot point.
  const WeaponPivot* weaponPivot = weaponPivot_.get();
  const float pitchTarget =
      6.0f * (weaponPivot ? weaponPivot->animOffsetTarg.x : 0.0f) + 6.5f * weapAngleAnim.y * weapAngleBobAmt.y;
  // The target is the current angle plus the shortest turn, so going from 350 to 10 aims at 370
  // and does not swing back through 180.
  pivotAmt = math::smoothDamp(pivotAmt, pivotAmt + math::deltaAngle(pivotAmt, pitchTarget), pivotVelocity_, 0.04f, dt);
  if (Transform* parent = model ? model->parent() : nullptr) {
    // Only the missing angle is turned: a parent at 2 degrees with a pivotAmt of 5 turns by 3.
    // This keeps the pitch from building up.
    rotateAmtNeutral = math::deltaAngle(parent->localEulerAngles().x, pivotAmt);
    if (const Transform* point = pivot.get()) parent->rotateAround(point->position(), parent->right(), rotateAmtNeutral);
  }

  // 14. Bob amounts.
  stepBob(dt, zoomPose, sprintBob, *walker);
}

// Picks the amounts for the first stance that matches, in the order zoom, sprint, crouch, prone,
// walk, then eases towards them. The weapon is used without a null check, so the caller must have
// tested it.
void Ironsights::stepBob(float dt, bool zoomPose, bool sprintBob, const FPSRigidBodyWalker& walker) {
  const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
  Animator* anim = CamAndWeapAnimator.get();
  float speed = anim ? anim->speed : 1.0f;
  Vec2 camPos;
  Vec3 camAngle, weapPos, weapAngle;
  float camRate = 16.0f;
  if (zoomPose) {
    camPos = zoomPositionBob;
    camAngle = zoomAngleBob;
    weapPos = weapon->zoomBobPosition;
    weapAngle = weapon->zoomBobAngles;
    camRate = 24.0f;
    // The target is scaled by movement, so the bob dies down when the player stops; the walk
    // branch does the same.
    speed = math::moveTowards(speed, (walker.crouched ? zoomBobSpeedCrouch : zoomBobSpeed) * swimBobSpeedAmt * moveInputAmt,
                              16.0f * dt);
  } else if (sprintBob) {
    camPos = sprintPositionBob;
    camAngle = sprintAngleBob;
    weapPos = weapon->sprintBobPosition;
    weapAngle = weapon->sprintBobAngles;
    // Here, and for crouch and prone, movement scales the current speed before it eases, not the
    // target.
    speed = math::moveTowards(speed * moveInputAmt, sprintBobSpeed, 16.0f * dt);
  } else if (walker.crouched) {
    camPos = crouchPositionBob;
    camAngle = crouchAngleBob;
    weapPos = weapon->crouchBobPosition;
    weapAngle = weapon->crouchBobAngles;
    speed = math::moveTowards(speed * moveInputAmt, crouchBobSpeed, 16.0f * dt);
  } else if (walker.prone) {
    camPos = pronePositionBob;
    camAngle = proneAngleBob;
    weapPos = weapon->proneBobPosition;
    weapAngle = weapon->proneBobAngles;
    speed = math::moveTowards(speed * moveInputAmt, proneBobSpeed, 16.0f * dt);
  } else if (cameraAtStandingHeight(walker)) {
    camPos = walkPositionBob;
    // Swimming slows the bob but enlarges its z angle: a factor of 0.6 turns 1 into about 1.67.
    camAngle = {walkAngleBob.x, walkAngleBob.y, walkAngleBob.z / swimBobSpeedAmt};
    weapPos = weapon->walkBobPosition;
    weapAngle = {weapon->walkBobAngles.x, weapon->walkBobAngles.y, weapon->walkBobAngles.z / swimBobSpeedAmt};
    speed = math::moveTowards(speed, walkBobSpeed * swimBobSpeedAmt * moveInputAmt, 16.0f * dt);
  } else {
    // Between the low and standing heights the amounts and speed are held until the camera has
    // settled.
    return;
  }
  camPositionBobAmt = moveTowards2(camPositionBobAmt, camPos, camRate * dt);
  camAngleBobAmt = math::moveTowards(camAngleBobAmt, camAngle, camRate * dt);
  weapPositionBobAmt = math::moveTowards(weapPositionBobAmt, weapPos, 24.0f * dt);
  weapAngleBobAmt = math::moveTowards(weapAngleBobAmt, weapAngle, 24.0f * dt);
  // The animator itself stores the speed, which is read back as the starting point of the next
  // step.
  if (anim) anim->speed = speed;
}
