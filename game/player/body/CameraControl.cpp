/*
 * Carries the camera rig after the player and dips the weapon on landing. update reads the
 * player's walker, the animated bob and the recentring time, moves the look object to the smoothed
 * eye point, then rebuilds the camera's own rotation from the animated angles and what is left of
 * any jolt. stepLanding runs after that, and its gunDown goes on to Ironsights as jumpAmt.
 * Smoothing velocities, last frame's angles and the airborne flag carry over between frames.
 */
#include "game/player/body/CameraControl.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/AdsAdopter.h"
#include "game/player/body/CamAndWeapAnims.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/WorldRecenter.h"

using namespace eng;

// Runs at start and again from update while the walker link is empty, so a player object assigned
// late is still picked up.
void CameraControl::findLinks() {
  GameObject* player = playerObj.get();
  if (!player) return;
  walker_ = player->getComponent<FPSRigidBodyWalker>();
  player_ = player->getComponent<FPSPlayer>();
  ironsights_ = player->getComponent<Ironsights>();
  recenter_ = player->getComponent<WorldRecenter>();
  if (!CameraAnimatorComponent) CameraAnimatorComponent = getComponent<Animator>();
}

void CameraControl::start() {
  findLinks();
  // Starts the height at the current stance, so the camera does not rise from 0 on the first
  // frames.
  if (const FPSRigidBodyWalker* walker = walker_.get()) dampOrg = walker->midPos;
}

void CameraControl::update() {
  if (AdsAdopter::adDisplaying || Time::timeScale() <= 0.0f) return;
  if (!walker_) findLinks();
  const GameObject* player = playerObj.get();
  const FPSRigidBodyWalker* walker = walker_.get();
  if (!player || !walker) return;
  const float dt = Time::deltaTime();
  Ironsights* sights = ironsights_.get();
  const CamAndWeapAnims* anims = sights ? sights->CamAndWeapAnimsComponent.get() : nullptr;
  const Vec3 camPosAnim = anims ? anims->camPosAnim : kZero;
  const Vec3 camAngleAnim = anims ? anims->camAngleAnim : kZero;
  const Vec2 posBob = sights ? sights->camPositionBobAmt : Vec2(0);
  const Vec3 angleBob = sights ? sights->camAngleBobAmt : kZero;

  const Transform& body = player->transform();
  const Vec3 target = body.position() + body.right() * walker->leanAmt;
  const WorldRecenter* recenter = recenter_.get();
  const bool recentred = recenter && Time::time() < recenter->worldRecenterTime + 0.1f * Time::timeScale();
  // The first placement and a recentring snap to the target; smoothing would make the view glide
  // across the whole shift. The velocity is zeroed so old motion does not carry on.
  if (!placed_ || recentred) {
    followPosition_ = target;
    followVelocity_ = kZero;
    placed_ = true;
  } else {
    followPosition_ = math::smoothDamp(followPosition_, target, followVelocity_, 0.05f, dt);
  }
  dampOrg = math::smoothDamp(dampOrg, walker->midPos, heightVelocity_, walker->camDampSpeed, dt);
  const Vec3 eye = followPosition_ + body.right() * (camPosAnim.x * posBob.x) +
                   kUp * (dampOrg + camPosAnim.y * posBob.y);
  // The look object above the camera carries it; the camera's own local
  // position belongs to its jolts.
  Transform& cam = transform();
  if (Transform* lookObject = cam.parent())
    lookObject->setPosition(eye);
  else
    cam.setPosition(eye);

  // The animated angles replace last frame's. What others did to the
  // camera's rotation (a shot's kick, a hurt's jolt) settles back toward
  // them: a kick is a jolt of the view, and a run of shots cannot turn the
  // camera away from where the look object points for good.
  const Quat angles = math::euler(camAngleAnim * angleBob + CameraAnglesAnim);
  // Removing last frame's animated angles leaves the unsettled jolt plus any rotation others added
  // since.
  const Quat jolt = cam.localRotation() * math::inverse(appliedAngles_);
  // At 60 frames a second this removes 6/60, a tenth of the jolt, per frame; the clamp stops a
  // long frame from overshooting.
  const Quat settled = math::slerp(jolt, kIdentity, math::clamp(kJoltSettleRate * dt, 0.0f, 1.0f));
  cam.setLocalRotation(settled * angles);
  appliedAngles_ = angles;

  const FPSPlayer* fps = player_.get();
  stepLanding(dt, fps && fps->zoomed);
  // For 0.75 s after a forced move the dip is withheld from the weapon.
  if (sights) sights->jumpAmt = Time::time() - movingTime > 0.75f ? gunDown : 0.0f;

  if (const Animator* anim = CameraAnimatorComponent.get(); anim && anim->layerCount() > 0)
    if (anim->currentStateInfo(0).normalizedTime >= 0.99f) CameraAnglesAnim = kZero;
}

// Needs a live walker, which update has checked before calling.
void CameraControl::stepLanding(float dt, bool zoomed) {
  const FPSRigidBodyWalker* walker = walker_.get();
  const bool inAir = walker->jumping || walker->fallingDistance >= 1.25f;
  if (airborne_ && !inAir) {
    landState = true;
    landStartTime = Time::time();
  }
  airborne_ = inAir;
  if (landState) {
    const float elapsed = Time::time() - landStartTime;
    const float step = landAmt * math::clamp(dt, 0.0f, 0.1f);
    // With the defaults the value sinks for 0.25 s to about -0.0625, then climbs back at the same
    // rate, capped at 0.
    if (elapsed < landTime * 0.5f) {
      landValue -= step;
    } else if (elapsed < landTime) {
      landValue = math::clamp(landValue + step, -1e30f, 0.0f);
    } else {
      landValue = 0.0f;
      landState = false;
    }
  }
  gunDown = landValue * (zoomed ? 0.1f * 0.3f : 0.3f);
}
