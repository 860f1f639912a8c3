/*
 * Moves the weapon model and the view around it: kick and view climb per shot, the spread of each
 * bullet, smoothed angles and roll, shading from the sun, the flashlight and the idle look-over
 * animation. Most state lives in the WeaponBehavior record, so values such as bulletsJustFired
 * feed both the kick and the spread. update() shades, smooths the angles and handles the light;
 * lateUpdate() then rolls the mesh. WeaponKick and SprayDirection are called from outside and
 * refresh the links themselves.
 */
#include "game/player/weapons/WeaponViewMotion.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/CamAndWeapAnims.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPivot.h"

namespace {

/// Smooths an angle toward a target along the shortest way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // The target is rewritten as the current angle plus the shortest difference. From 350 to 10 the
  // difference is 20, so it heads for 370 instead of turning back through 180. The result can
  // therefore leave the 0 to 360 range.
  return eng::math::smoothDamp(current, current + eng::math::deltaAngle(current, target), velocity, smoothTime, dt);
}

/// Signed local roll of a transform, -180..180.
float localRoll(const eng::Transform& t) {
  float z = t.localEulerAngles().z;
  // A stored angle of 350 becomes -10, so small rolls either way stay near zero.
  return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

// Counts the shots past the threshold and raises that to 1.2 / increase, so a larger increase
// grows more slowly. Shot 5 with a threshold of 3 gives 3: an increase of 1.2 returns 3, one of
// 2.4 about 1.73. The increase must be above 0, and callers come here only once the threshold is
// passed, so the base is at least 2.
float WeaponViewMotion::recoilGrowth(int bulletsJustFired, int shotsBeforeRecoil, float increase) {
  const float past = static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1);
  return std::pow(past, 1.2f / increase);
}

void WeaponViewMotion::awake() {
  method("kickWhileZoom", [this](const eng::Arg& a) {
    // Callers may pass a bool or an integer; a nonzero integer counts as true.
    const bool* b = std::any_cast<bool>(&a);
    kickWhileZoom(b ? *b : eng::argInt(a) != 0);
  });
  method("GunView", [this] { GunView(); });
  routine("PlayGunViewAnim", [this] { return PlayGunViewAnim(); });
}

// Fills the empty links, preferring those on the weapon record. The order matters: look_ can be
// found through camera_, sights_ and pivot_ through player_, and anims_ through sights_.
void WeaponViewMotion::findLinks() {
  if (!weapon_) weapon_ = getComponent<WeaponBehavior>();
  const WeaponBehavior* w = weapon_.get();
  // The rig is looked up (a search of the world) only for a link still missing.
  PlayerRigLinks rig;
  bool looked = false;
  const auto lookup = [&rig, &looked]() -> const PlayerRigLinks& {
    if (!looked) rig = PlayerRigLinks::find();
    looked = true;
    return rig;
  };
  if (!player_) player_ = w && w->FPSPlayerComponent ? w->FPSPlayerComponent : lookup().player;
  if (!walker_) walker_ = w && w->FPSWalkerComponent ? w->FPSWalkerComponent : lookup().walker;
  if (!input_) input_ = w && w->InputComponent ? w->InputComponent : lookup().input;
  if (!camera_) {
    if (w && w->mainCamTransform) {
      camera_ = w->mainCamTransform;
    } else if (eng::Camera* cam = eng::Camera::main()) {
      camera_ = &cam->transform();
    }
  }
  if (!look_) {
    if (w && w->MouseLookComponent) {
      look_ = w->MouseLookComponent;
    } else if (eng::Transform* cam = camera_.get()) {
      look_ = cam->gameObject().getComponentInParent<SmoothMouseLook>();
    }
  }
  const FPSPlayer* player = player_.get();
  if (!sights_) sights_ = w && w->IronsightsComponent ? w->IronsightsComponent
                          : player                    ? player->IronsightsComponent
                                                      : nullptr;
  if (!pivot_) pivot_ = w && w->WeaponPivotComponent ? w->WeaponPivotComponent
                        : player                     ? player->WeaponPivotComponent
                                                     : nullptr;
  if (!anims_) anims_ = w && w->CamAndWeapAnimsComponent ? w->CamAndWeapAnimsComponent
                        : sights_                        ? sights_->CamAndWeapAnimsComponent
                                                         : nullptr;
}

// A zero weaponMeshInitalPos counts as not yet recorded, so a position set beforehand is kept.
void WeaponViewMotion::start() {
  findLinks();
  // The zoom pose returns the model to where it was at the first start.
  if (WeaponBehavior* w = weapon_.get(); w && w->weaponMesh && w->weaponMeshInitalPos == eng::Vec3(0))
    w->weaponMeshInitalPos = w->weaponMesh->transform().localPosition();
}

void WeaponViewMotion::onEnable() {
  findLinks();
  // Brings the light objects back in line with lightOn each time the weapon becomes active.
  if (const WeaponBehavior* w = weapon_.get(); w && w->useLight) applyLightState();
}

// A weapon counts as a gun when it has no melee swing delay and is not the unarmed one. Others get
// neither the steadier kick nor the tighter spread of zooming.
bool WeaponViewMotion::firearm() const {
  const WeaponBehavior* w = weapon_.get();
  return w && w->meleeSwingDelay == 0.0f && !w->unarmed;
}

bool WeaponViewMotion::zoomed() const {
  const FPSPlayer* p = player_.get();
  return p && p->zoomed;
}

void WeaponViewMotion::WeaponKick() {
  findLinks();
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  const FPSRigidBodyWalker* walker = walker_.get();
  const bool prone = walker && walker->prone;
  const bool crouchedMoving = walker && walker->crouched && (walker->inputX != 0.0f || walker->inputY != 0.0f);
  // A zoomed or prone gun uses its kick values as they are. Otherwise up and side grow by 1.75, or
  // 2.75 when moving crouched, and roll is halved: a kickUp of 4 becomes 7 or 11.
  if ((zoomed() || prone) && firearm()) {
    w->kickUpAmt = w->kickUp;
    w->kickSideAmt = w->kickSide;
    w->kickRollAmt = w->kickRoll;
  } else {
    const float factor = crouchedMoving ? 2.75f : 1.75f;
    w->kickRollAmt = w->kickRoll * 0.5f;
    w->kickUpAmt = w->kickUp * factor;
    w->kickSideAmt = w->kickSide * factor;
  }
  // This also takes away the upward view climb, which is computed from the same amount.
  if (!WeaponBehavior::useKickUp) w->kickUpAmt = 0.0f;

  const SmoothMouseLook* look = look_.get();
  const bool deadZone = look && look->dzAiming;
  const float side = eng::Random::range(-2.0f * w->kickSideAmt, 2.0f * w->kickSideAmt);
  const float up = eng::Random::range(1.5f * w->kickUpAmt, 2.0f * w->kickUpAmt);
  if (!deadZone) {
    // The roll goes either way with equal chance but by at least half its amount, so it does not
    // come out near zero. With a kickRollAmt of 2, randZkick lies between 1.5 and 3 in either
    // direction.
    const float roll = eng::Random::value() > 0.5f ? eng::Random::range(0.5f * w->kickRollAmt, w->kickRollAmt)
                                                   : eng::Random::range(-w->kickRollAmt, -0.5f * w->kickRollAmt);
    w->randZkick = roll * 1.5f;
  }

  if (eng::Transform* cam = camera_.get()) {
    const eng::Vec3 angles = cam->localEulerAngles();
    w->kickRotation = eng::math::euler(angles.x - up, angles.y - side, angles.z);
    // The camera goes only a tenth of the way to the kicked rotation. A kickUpAmt of 7 draws 10.5
    // to 14 degrees, of which about 1.05 to 1.4 show.
    cam->setLocalRotation(eng::math::slerp(cam->localRotation(), w->kickRotation, 0.1f));
  }

  SmoothMouseLook* climb = look_.get();
  // Dead-zone aiming gets the camera kick above but no lasting climb.
  if (!w->useViewClimb || deadZone || !climb) return;
  float growth = 1.0f;
  if (w->useRecoilIncrease) {
    if (w->bulletsJustFired > w->shotsBeforeRecoil && !prone) {
      growth = recoilGrowth(w->bulletsJustFired, w->shotsBeforeRecoil, w->viewKickIncrease);
    } else {
      // Prone stays at 0.5 however long the burst; other stances use 1.2 until the threshold is
      // passed.
      growth = prone ? 0.5f : 1.2f;
    }
  }
  // With recoil increase on, growth is divided by 6. For an up of 12 and a viewClimbUp of 1, the
  // early 1.2 adds 0.3 and a growth of 3 adds 0.75; with it off the step is 1.5.
  if (w->viewClimbUp > 0.0f)
    climb->recoilY += up * 0.125f * w->viewClimbUp * (w->useRecoilIncrease ? growth / 6.0f : 1.0f);
  // The viewClimbSide part is random in direction, while viewClimbRight is added as a steady drift
  // to one side.
  if (w->viewClimbSide > 0.0f || w->viewClimbRight > 0.0f)
    climb->recoilX += (side * 0.25f * w->viewClimbSide + w->viewClimbRight) * (w->useRecoilIncrease ? growth * 0.5f : 1.0f);
}

eng::Vec3 WeaponViewMotion::SprayDirection() {
  findLinks();
  WeaponBehavior* w = weapon_.get();
  if (!w) return eng::kForward;
  const bool singleShotMode = w->fireModeSelectable && w->semiAuto;
  float spread = w->shotSpread;
  // A shotSpread of 6 becomes 2 for a zoomed gun, or 1.2 in single-shot mode; unzoomed single
  // shots get 3. Crouching then takes off another quarter.
  if (zoomed() && firearm()) {
    spread /= singleShotMode ? 5.0f : 3.0f;
  } else if (singleShotMode) {
    spread *= 0.5f;
  }
  const FPSRigidBodyWalker* walker = walker_.get();
  w->shotSpreadAmt = walker && walker->crouched ? spread * 0.75f : spread;
  float growth = 1.0f;
  if (w->useRecoilIncrease)
    growth = w->bulletsJustFired > w->shotsBeforeRecoil
                 ? recoilGrowth(w->bulletsJustFired, w->shotsBeforeRecoil, w->aimDirRecoilIncrease)
                 : 1.2f;
  // Each draw maps 0..1 to -1..1, and the sideways parts are measured against a forward part of 1.
  // A spread of 0.05 with a growth of 1.2 gives at most 0.06 on each axis, about 3.4 degrees. The
  // vector is not normalised, so its length can be slightly above 1.
  const float r1 = eng::Random::value();
  const float r2 = eng::Random::value();
  const eng::Vec3 local(growth * w->shotSpreadAmt * (1.0f - 2.0f * r1), growth * w->shotSpreadAmt * (1.0f - 2.0f * r2),
                        1.0f);
  return w->transform().transformDirection(local);
}

void WeaponViewMotion::update() {
  if (AdsAdopter::adDisplaying) return;
  const float dt = eng::Time::deltaTime();
  // Stopping here also means the flashlight button does nothing while the game is paused.
  if (eng::Time::timeScale() <= 0.0f || dt <= 0.0f) return;
  findLinks();
  shade(dt);
  smoothAngles(dt);
  flashlight();
}

// The roll waits for the late pass so that it turns the mesh after update() has set the weapon's
// angles.
void WeaponViewMotion::lateUpdate() {
  const float dt = eng::Time::deltaTime();
  if (AdsAdopter::adDisplaying || eng::Time::timeScale() <= 0.0f || dt <= 0.0f) return;
  roll(dt);
}

void WeaponViewMotion::smoothAngles(float dt) {
  WeaponBehavior* w = weapon_.get();
  if (!w || w->unarmed) return;
  const WeaponPivot* pivot = pivot_.get();
  // The pivot's y offset is added to the target, not to the result, so it is smoothed along with
  // the rest.
  const eng::Vec3 target = w->gunAnglesTarget + eng::Vec3(0.0f, pivot ? pivot->animOffsetTarg.y : 0.0f, 0.0f);
  w->gunAngles.x = smoothDampAngle(w->gunAngles.x, target.x, w->gunAngleVel.x, 0.14f, dt);
  w->gunAngles.y = smoothDampAngle(w->gunAngles.y, target.y, w->gunAngleVel.y, 0.14f, dt);
  w->gunAngles.z = smoothDampAngle(w->gunAngles.z, target.z, w->gunAngleVel.z, 0.14f, dt);
  w->transform().setLocalEulerAngles(w->gunAngles);
}

void WeaponViewMotion::roll(float dt) {
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  const FPSPlayer* player = player_.get();
  float target = 0.0f;
  // Until fireRate seconds have passed since the last shot began, the target stays 0 and a tilted
  // weapon levels out. After that the backstab roll takes precedence over the block roll.
  if (eng::Time::time() - w->shootStartTime >= w->fireRate) {
    if (player && player->canBackstab) {
      target = w->backstabRoll;
    } else if (zoomed() && w->zoomIsBlock) {
      target = w->blockRoll;
    }
  }
  w->weapRollAmt = target;
  w->weapRollAmtSmoothed = smoothDampAngle(w->weapRollAmtSmoothed, target, w->rollAngleVel, 0.1f, dt);

  const FPSRigidBodyWalker* walker = walker_.get();
  const float strafe = walker ? walker->inputX : 0.0f;
  // Closes a share of the gap each frame, 14% at a step of 0.02 s. The clamp keeps a step longer
  // than 1/7 s from overshooting.
  w->strafeSmoothed += (strafe - w->strafeSmoothed) * eng::math::clamp(dt * 7.0f, 0.0f, 1.0f);

  const Ironsights* sights = sights_.get();
  const WeaponPivot* pivot = pivot_.get();
  const CamAndWeapAnims* anims = anims_.get();
  w->rollRot = w->initialRollAngle + w->weapRollAmtSmoothed + (sights ? sights->side * w->rollSwayAmt : 0.0f) +
               (pivot ? pivot->animOffsetTarg.z : 0.0f) - w->strafeSmoothed * w->strafeRoll -
               (anims && sights ? anims->weapAngleAnim.z * sights->weapAngleBobAmt.z : 0.0f);

  eng::GameObject* model = w->weaponMesh.get();
  if (!model) return;
  eng::Transform& mesh = model->transform();
  // The wanted roll is absolute, so only the remainder is turned: a mesh at 350 reads as -10, and
  // a rollRot of 5 asks for 15 degrees. Turning by rollRot itself would add up frame after frame.
  w->rollNeutralAngle = eng::math::deltaAngle(localRoll(mesh), w->rollRot);
  // Turning about the muzzle also shifts the mesh's position, so while zoomed it is drawn back to
  // its starting place at 0.05 units a second.
  if (zoomed() && !w->zoomIsBlock)
    mesh.setLocalPosition(eng::math::moveTowards(mesh.localPosition(), w->weaponMeshInitalPos, 0.05f * dt));

  // The model turns about its own forward axis through the muzzle (or the
  // shot origin); with neither it does not roll.
  const eng::Transform* through = w->muzzleFlash ? &w->muzzleFlash->transform() : w->shotOrigin.get();
  if (!through) return;
  mesh.rotateAround(through->position(), mesh.forward(), w->rollNeutralAngle);
}

void WeaponViewMotion::shade(float dt) {
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  const float now = eng::Time::time();
  // The line test runs once per updateInterval; frames in between use the last answer.
  if (w->shadeWeapon && w->sunLightObj && now - w->lastUpdate >= w->updateInterval) {
    w->lastUpdate = now;
    if (const eng::Transform* cam = camera_.get()) {
      w->litPos = cam->position() - cam->up() * 0.25f;
      // In manual mode the test is skipped and shaded keeps the value it was given.
      if (!w->manualShadingMode)
        w->shaded = eng::Physics::linecast(w->litPos, w->sunLightObj->transform().position(), w->bulletMask);
    }
  }
  if (!w->shadeWeapon) w->shaded = false;
  const bool toShade = w->shadeWeapon && w->shaded && w->smoothedColor.x > w->shadeColor.x;
  const eng::Vec4 goal = toShade ? w->shadeColor : eng::Vec4(1, 1, 1, 1);
  const float share = eng::math::clamp(dt * 5.0f, 0.0f, 1.0f);
  const eng::Vec4 next = w->smoothedColor + (goal - w->smoothedColor) * share;
  // Once the colour has settled, no material is written.
  if (next == w->smoothedColor) return;
  w->smoothedColor = next;
  for (eng::Material* m : w->materialList)
    if (m) m->setColor("_Color", w->smoothedColor);
}

void WeaponViewMotion::flashlight() {
  WeaponBehavior* w = weapon_.get();
  if (!w || !w->useLight) return;
  if (zoomed())
    if (eng::Light* spot = w->spot.get(); spot && w->lightBaseObj)
      if (const eng::Transform* cam = camera_.get()) {
        // While zoomed the beam starts at the camera but keeps the direction of the light's base
        // object.
        eng::Quat facing = w->lightBaseObj->transform().rotation();
        // The half turn is applied on the left, so it goes about the world's up axis and not the
        // light's own.
        if (w->flipLightFacing) facing = eng::math::angleAxis(180.0f, eng::kUp) * facing;
        spot->transform().setPositionAndRotation(cam->position(), facing);
      }
  const InputControl* input = input_.get();
  // The zoom button also works the light on weapons with useZoomSwitch.
  if (!input || !(input->flashlightPress || (input->zoomPress && w->useZoomSwitch))) return;
  if (eng::AudioSource* click = w->otherfx.get(); click && w->noammoSnd) click->playOneShot(w->noammoSnd, 1.0f);
  w->lightOn = !w->lightOn;
  applyLightState();
}

// Copies lightOn to the cone, spot and point lights. Each is optional, so a weapon may have just
// some of them.
void WeaponViewMotion::applyLightState() {
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  if (eng::GameObject* cone = w->lightConeMesh.get()) cone->setActive(w->lightOn);
  if (eng::Light* spot = w->spot.get()) spot->setEnabled(w->lightOn);
  if (eng::Light* point = w->point.get()) point->setEnabled(w->lightOn);
}

void WeaponViewMotion::kickWhileZoom(bool fire) {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  eng::Animator* animator = hub ? hub->weaponCameraParentAnimator.get() : nullptr;
  if (!animator) return;
  // Clearing works in any state, so leaving the zoom midway cannot keep the flag set; setting it
  // needs a zoomed weapon with a scope.
  if (!fire) {
    animator->setBool("fire", false);
    return;
  }
  const WeaponBehavior* w = weapon_ ? weapon_.get() : getComponent<WeaponBehavior>();
  if (AccessibleObjectsHandler::isZoomed && w && w->hasScope) animator->setBool("fire", true);
}

void WeaponViewMotion::GunView() {
  if (!weapon_) weapon_ = getComponent<WeaponBehavior>();
  WeaponBehavior* w = weapon_.get();
  if (!w) return;
  if (const eng::Animator* animator = w->WeaponAnimatorComponent.get()) {
    const eng::AnimatorStateInfo state = animator->currentStateInfo(0);
    // A normalized time above 1 means the state has played through once. A running transition
    // still counts as playing.
    const bool playing = !(state.normalizedTime > 1.0f) || animator->isInTransition(0);
    // The animator's state sets the flags for these three states; in others the flags keep their
    // values.
    if (state.isName("Fire")) {
      w->isReloading = false;
      w->isFiriring = playing;
    } else if (state.isName("Reload")) {
      w->isReloading = playing;
      w->isFiriring = false;
    } else if (state.isName("GunView")) {
      w->isReloading = false;
      w->isFiriring = false;
    }
  }
  if (w->isReloading || w->isFiriring) {
    eng::Log::info("Am Playing Animation");
    // Stopping the routine drops the wait in progress, so a full 5 seconds of stillness is needed
    // again after a shot or reload. The name must match the one used to start it.
    stopRoutine("PlayGunViewAnim");
    w->isgunViewAnimPlaying = false;
    return;
  }
  eng::Log::info("Yes Am In Still Position");
  // Repeated calls while the weapon is still would otherwise start a further copy each time.
  if (!w->isgunViewAnimPlaying) {
    startRoutine(PlayGunViewAnim(), "PlayGunViewAnim");
    w->isgunViewAnimPlaying = true;
  }
}

eng::Routine WeaponViewMotion::PlayGunViewAnim() {
  for (;;) {
    // The wait comes before the trigger: started at 12 s, the animation is asked for at 17, 22 and
    // so on until GunView stops the routine or the weapon is gone. Real time is used, so a changed
    // time scale does not alter the interval.
    co_await eng::waitRealSeconds(5.0f);
    const WeaponBehavior* w = weapon_.get();
    if (!w) co_return;
    if (eng::Animator* animator = w->WeaponAnimatorComponent.get()) animator->setTrigger("GunView");
  }
}
