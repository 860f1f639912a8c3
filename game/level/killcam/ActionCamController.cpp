/*
 * Runs the kill camera from activation to impact. onEnable() resets the state, picks the gun and
 * bullet models and starts a timed routine that only raises phase flags and hides the gun.
 * update() reads those flags each frame to slow the bullet and move the camera, then measures the
 * bullet's distance to its target. Near the target it switches to a final watching phase, and on
 * arrival it calls the bullet's bulletCollision(). A missing model or target instead ends the
 * sequence through the hub, and hit_ stops further updates either way.
 */
#include "game/level/killcam/ActionCamController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

/// The gun whose kill camera shows no trail effects ("Armsel").
constexpr int kGunWithoutTrails = 3;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

ActionCamController::ActionCamController() {
  routine("actionCamCoroutine", [this] { return actionCamCoroutine(); });
  method("startActionCam", [this] { startActionCam(); });
  method("disableActionCamSystem", [this] { disableActionCamSystem(); });
}

eng::Transform* ActionCamController::cam() const {
  const eng::Transform* rig = actionCamera.get();
  return rig ? rig->child(0) : nullptr;
}

void ActionCamController::onEnable() {
  actionCamStarted = true;
  focused_ = false;
  hit_ = false;
  noModel_ = false;
  startSpeedLerp = startRotationLerp = startDistanceLerp = lastLerpEnemyFocus = false;
  // The routine first touches currentActionGun 0.8 s in, so it can start before the gun is chosen
  // below.
  startRoutine(actionCamCoroutine(), "actionCamCoroutine");
  if (const eng::Transform* point = WeaponBehavior::lastHitPointRef.get())
    if (eng::Transform* marker = lastBulletTargetRefCube.get()) marker->setPosition(point->position());

  // Everyone else stands still while the camera runs; speeds already given
  // to the agents stay until a brain sets one again.
  for (Marlowen::BaseScript* soldier : world().findObjectsOfType<Marlowen::BaseScript>()) {
    soldier->sprintSpeed = 0.0f;
    soldier->runSpeed = 0.0f;
    soldier->alertSpeed = 0.0f;
    soldier->idleSpeed = 0.0f;
    soldier->dodgingSpeed = 0.0f;
    soldier->staggerSpeed = 0.0f;
  }

  AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const PlayerWeapons* weapons = hub ? hub->playerData.playerWeaponScript.get() : nullptr;
  // Without a hub or weapons no model is switched on, but update() still follows the bullet.
  if (!weapons) return;
  const int gun = weapons->currentWeapon;
  // The index must fit both lists, as the gun and its bullet are shown as a pair.
  if (gun < 0 || gun >= static_cast<int>(guns.size()) || gun >= static_cast<int>(bullets.size())) {
    // No model to fly: the soldier dies at once and the player sees again.
    // (from the first update: the system is not hidden inside its own
    // activation).
    eng::Log::info("kill camera: no gun or bullet model for gun " + std::to_string(gun));
    noModel_ = true;
    return;
  }
  currentActionGun = guns[static_cast<size_t>(gun)];
  show(currentActionGun, true);
  show(bullets[static_cast<size_t>(gun)], true);
  if (gun == kGunWithoutTrails) {
    show(circles, false);
    show(crown, false);
    show(trailWaves, false);
  }
}

// Gives back the impact sound that the routine turned off; the HUD is not restored here.
void ActionCamController::onDisable() {
  actionCamStarted = false;
  if (AudioManager* audio = audioManager()) audio->shouldPlayEnemyBulletImpactAudio = true;
}

// Repeats only the timed phases. Flags already raised stay up, and after a hit update() still
// returns early.
void ActionCamController::startActionCam() { startRoutine(actionCamCoroutine(), "actionCamCoroutine"); }

// Counted from the start, the steps fall at 0.5, 0.8, 2.0 and 3.5 s.
eng::Routine ActionCamController::actionCamCoroutine() {
  eng::Log::info("action cam coroutine");
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->enableHud(false);
  if (AudioManager* audio = audioManager()) audio->shouldPlayEnemyBulletImpactAudio = false;
  co_await eng::waitSeconds(0.5f);
  startSpeedLerp = true;
  co_await eng::waitSeconds(0.3f);
  show(currentActionGun, false);
  co_await eng::waitSeconds(1.2f);
  startRotationLerp = addRotation;
  co_await eng::waitSeconds(1.5f);
  startDistanceLerp = true;
}

void ActionCamController::update() {
  // Tested before the advert check, so this ending does not wait for an advert to close.
  if (noModel_) {
    noModel_ = false;
    hit_ = true;
    if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->endActionCameraAtOnce();
    return;
  }
  if (AdsAdopter::adDisplaying || hit_) return;
  eng::Transform* c = cam();
  if (!c) return;
  ActionCamBullet* bullet = acb.get();
  const eng::Transform* goal = bullet ? bullet->target.get() : nullptr;
  if (!bullet || !goal) {
    // The bullet or what it flies to is gone: it would never arrive.
    hit_ = true;
    eng::Log::info("kill camera: the bullet has no target");
    if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->endActionCameraAtOnce();
    return;
  }
  const float dt = eng::Time::deltaTime();
  const eng::Vec3 bulletAt = bullet->transform().position();
  // Outside the phase flags, so the camera already watches the bullet during the first half
  // second.
  c->lookAt(bulletAt);

  if (startSpeedLerp) {
    // At 20 units per second a 0.02 s frame closes a tenth of the gap to 5, giving 18.5. The cap
    // at 1 keeps a frame longer than 0.2 s from overshooting.
    bullet->speed = eng::math::lerp(bullet->speed, kSlowSpeed, std::min(dt * 5.0f, 1.0f));
    // The camera creeps at 0.1 units per second and stops within 0.1 of the bullet.
    if (eng::math::distance(c->position(), bulletAt) > 0.1f)
      c->setPosition(eng::math::moveTowards(c->position(), bulletAt, dt / 10.0f));
  }
  if (startRotationLerp) {
    eng::Transform* rig = actionCamera.get();
    // A quaternion and its negative are the same rotation, hence the absolute dot product. Once
    // close enough, or with a part missing, the flag drops and the turn is over.
    const eng::Transform* ref = actionCameraRotationRef.get();
    if (!rig || !ref || eng::math::angle(rig->rotation(), ref->rotation()) < 3.0f ||
        std::abs(glm::dot(rig->rotation(), ref->rotation())) > 0.999999f) {
      startRotationLerp = false;
    } else {
      rig->setRotation(eng::math::slerp(rig->rotation(), ref->rotation(), dt * 3.0f));
    }
  }
  if (startDistanceLerp) {
    // The offset uses fixed world axes, one unit back and a quarter left, whatever way the bullet
    // flies.
    const eng::Vec3 behind = bulletAt + eng::kBack + eng::kLeft * 0.25f;
    c->setPosition(eng::math::lerp(c->position(), behind, std::min(dt * 0.25f, 1.0f)));
    // The camera has moved since the first lookAt, so it must be aimed again.
    c->lookAt(bulletAt);
  }
  if (lastLerpEnemyFocus) {
    // Detached so that the rig no longer moves with its parent.
    if (eng::Transform* rig = actionCamera.get()) rig->setParent(nullptr);
    // Cleared on every frame of this phase because the routine may still raise the flag later.
    startDistanceLerp = false;
    startSpeedLerp = false;
    c->lookAt(bulletAt);
    c->setPosition(c->position() + eng::kBack * 0.005f);
  }

  const float reach = eng::math::distance(bulletAt, goal->position());
  // Must happen once only: after the gun holder is destroyed, the camera's first child could be
  // another object.
  if (reach < kFocusDistance && !focused_) {
    focused_ = true;
    lastLerpEnemyFocus = true;
    if (eng::Transform* holder = c->child(0)) world().destroy(&holder->gameObject());
  }
  // At speed 5 and a 0.02 s frame the bullet moves 0.1, less than this reach, so it cannot jump
  // past the target. hit_ is set first because the call destroys the bullet.
  if (reach < kHitDistance) {
    hit_ = true;
    bullet->bulletCollision();
  }
}
