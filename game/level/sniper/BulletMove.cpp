/*
 * Flies the sniper bullet in a straight line and applies the hit when it has covered the measured
 * distance. start() places the target, measures the path and aims once; update() picks a speed
 * phase from the distance flown, moves, and calls bulletCollision() on arrival. The phases are
 * held in startLerp and speedLerp2, which the delayed routine and the distance windows both write.
 * The soldier, boss and hit point come from statics of WeaponBehavior, so those must be set before
 * the bullet starts.
 */
#include "game/level/sniper/BulletMove.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/core/AudioManager.h"
#include "game/core/EnableIT.h"
#include "game/core/EventHolder.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/CameraFollow.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/player/body/CameraJerk.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

AudioManager* audio() { return GenericSingletonClass<AudioManager>::instance.get(); }

// The fraction of the remaining gap to close this frame: 0.1 at a frame time of 0.02 s. The cap at
// 1 makes a frame of 0.2 s or longer land on the goal instead of passing it.
float easing() { return std::min(eng::Time::deltaTime() * 5.0f, 1.0f); }

/// The player's gun, whose blood effect the bullet borrows.
WeaponBehavior* playerWeapon() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const PlayerWeapons* weapons = hub ? hub->playerData.playerWeaponScript.get() : nullptr;
  return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

}  // namespace

BulletMove::BulletMove() {
  method("bulletCollision", [this] { bulletCollision(); });
  method("disableAnimatorsAndParticles", [this] { disableAnimatorsAndParticles(); });
}

void BulletMove::start() {
  startingPosition = transform().position();
  eng::Time::setTimeScale(0.5f);
  // The target has to be moved before the distance is measured and the bullet aimed, since both
  // use its position.
  if (const eng::Transform* lastHit = WeaponBehavior::lastHitPointRef.get())
    if (eng::Transform* t = target.get()) t->setPosition(lastHit->position());
  // Without a target, targetDistance keeps its preset value and the bullet flies along its
  // existing heading.
  if (const eng::Transform* t = target.get()) targetDistance = currentDistance = eng::math::distance(startingPosition, t->position());
  startRoutine(easeAfterStart(), "easeAfterStart");
  if (const eng::Transform* t = target.get()) transform().lookAt(t->position());
  if (const WeaponBehavior* weapon = playerWeapon()) bloodParticle = weapon->bloodParticle;
  if (AudioManager* a = audio()) {
    a->lastBulletBlast();
    a->stopOceanFx();
    if (eng::AudioSource* music = a->gamePlayMusicAudioSource.get()) music->stop();
  }
  if (eng::AudioSource* swim = bulletSwimAudiosource.get()) swim->play();
}

eng::Routine BulletMove::easeAfterStart() {
  co_await eng::waitSeconds(1.5f);
  startLerp = true;
}

void BulletMove::update() {
  const float dt = eng::Time::deltaTime();
  // This is the distance already flown from the start, not the distance left.
  currentDistance = eng::math::distance(transform().position(), startingPosition);
  if (targetDistance > longDistance) {
    // For a shot of 300 the third is 100: the bullet starts to speed up between 100 and 115,
    // starts to ease back between 200 and 215, and crawls beyond 280. The windows only switch the
    // flags, which then hold until the next window.
    const float third = targetDistance / 3.0f;
    if (currentDistance > third && currentDistance < third + 15.0f) {
      startLerp = false;
      speedLerp2 = true;
    } else if (currentDistance <= targetDistance - 20.0f && currentDistance > 2.0f * third &&
               currentDistance < 2.0f * third + 15.0f) {
      startLerp = true;
      speedLerp2 = false;
    } else if (currentDistance > targetDistance - 20.0f) {
      disableAnimatorsAndParticles();
      startLerp = false;
      // At 10 units per second the 19 units from here to the hit take 1.9 s of game time.
      speed = 10.0f;
      if (eng::AudioSource* travel = bulletTravelAudioSource.get())
        travel->volume = eng::math::lerp(travel->volume, 0.0f, easing());
      eng::Time::setTimeScale(0.7f);
    }
  }
  transform().translate(eng::kForward * (speed * dt));
  // startLerp takes precedence, so the fast phase has to clear it as well as set speedLerp2. With
  // the default speeds of 50, the first easing changes only the time scale.
  if (startLerp) {
    speed = eng::math::lerp(speed, speedAfterLerp, easing());
    eng::Time::setTimeScale(eng::math::lerp(eng::Time::timeScale(), 1.0f, easing()));
  } else if (speedLerp2) {
    speed = eng::math::lerp(speed, speedFastForward, easing());
  }
  // The distance was taken before this frame's move, so arrival shows one frame later. The flag
  // keeps update() from applying the hit twice.
  if (currentDistance >= targetDistance - 1.0f && !hit) {
    hit = true;
    bulletCollision();
  }
}

void BulletMove::bulletCollision() {
  // A soldier takes precedence; the boss is tried only when no soldier was hit, and is reached by
  // method name.
  if (Marlowen::HealthScript* soldier = WeaponBehavior::lastHitEnemyHealthScript.get())
    soldier->ActionCameraKill();
  else if (AiControllor* boss = WeaponBehavior::lastHitEnemyAiController.get())
    boss->call("DamageReactionWithSniper");

  eng::Time::setTimeScale(0.9f);
  if (eng::AudioSource* travel = bulletTravelAudioSource.get()) travel->stop();
  CameraJerk::jerk(0.2f, 0.5f, 13.0f);
  if (AudioManager* a = audio()) a->randomBulletImpaceAudio();

  if (eng::QualitySettings::current().qualityLevel() == 1)
    if (eng::ParticleSystem* blood = bloodParticle.get())
      if (const eng::Transform* lastHit = WeaponBehavior::lastHitPointRef.get()) {
        eng::Vec3 at = lastHit->position();
        if (const eng::Camera* cam = eng::Camera::main()) {
          const eng::Vec3 toCamera = cam->transform().position() - at;
          const float d = eng::math::distance(cam->transform().position(), at);
          // The blood is drawn 0.3 units from the hit towards the camera: at a distance of 3 that
          // is a tenth of the way. A camera nearer than 0.3 gets it at its own position, which
          // also avoids dividing by zero.
          at = d < 0.3f ? cam->transform().position() : at + toCamera / d * 0.3f;
        }
        blood->transform().setPosition(at);
        blood->play();
      }

  eng::Transform* parent = transform().parent();
  // A bullet without a parent has no template, and the template's cleanup is then skipped.
  eng::GameObject* templateRoot = parent ? &parent->root().gameObject() : nullptr;
  if (templateRoot) {
    if (eng::AudioSource* first = templateRoot->getComponentInChildren<eng::AudioSource>(true)) {
      first->stop();
      first->setEnabled(false);
    }
    if (const CameraFollow* follow = templateRoot->getComponentInChildren<CameraFollow>(true))
      for (eng::ParticleSystem* p : follow->gameObject().getComponentsInChildren<eng::ParticleSystem>(true))
        p->gameObject().setActive(false);
  }
  disableAnimatorsAndParticles();
  if (eng::AudioSource* swim = bulletSwimAudiosource.get()) swim->stop();

  // The template goes 2 s later, unless the level ends on this kill.
  const ObjectiveController* objective = ObjectiveController::instance.get();
  // A last objective normally keeps its template, but customDamageOfRadar lets it be removed even
  // then.
  if (templateRoot && (!objective || !objective->isLastObjective || objective->customDamageOfRadar))
    if (EventHolder* holder = templateRoot->getComponent<EventHolder>()) holder->destroyIt(2.0f);
  // Only the bullet's own object goes now; the delayed removal is left to the holder on the
  // template's root.
  world().destroy(&gameObject());
}

// Works from the bullet's direct parent, not from the root. It runs on every frame of a long
// shot's last stretch and again at the hit, which is fine because repeating it sets the same
// values.
void BulletMove::disableAnimatorsAndParticles() {
  eng::Transform* parent = transform().parent();
  if (!parent) return;
  for (eng::Animator* anim : parent->gameObject().getComponentsInChildren<eng::Animator>(true)) anim->setEnabled(false);
  for (EnableIT* enable : parent->gameObject().getComponentsInChildren<EnableIT>(true)) {
    enable->behaviour = nullptr;
    enable->setEnabled(false);
  }
}
