/*
 * Turns a soldier's fire events into rounds in flight. start subscribes to the soldier, whose
 * events run Fire; once the delay counter is low enough, Fire starts ShootCoroutine, which spawns
 * and configures the round and draws the next delay. shoot2 takes the other path and fires through
 * the weapon launcher. On both paths a bazooka soldier ends in holdCover, and postShootWait stays
 * raised while that runs.
 */
#include "game/boss/weapons/VelmontWeaponSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/BossSounds.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/soldiers/AnimationManager.h"
#include "game/boss/weapons/DamageBase1.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponBase1.h"

using namespace eng;

namespace VelmontShooting {

namespace {

bool frozen() { return BossModeOrganizer::bossModeStopped || BossModeOrganizer::bossModePaused; }

}  // namespace

WeaponSystem::WeaponSystem() {
  fireDelay = 2.0f;
  method("Fire", [this] { Fire(); });
  method("shoot", [this](const Arg& a) { shoot(argFloat(a)); });
  method("shoot2", [this](const Arg& a) { shoot2(argFloat(a)); });
}

void WeaponSystem::start() {
  aiControllor = getComponent<AiControllor>();
  if (AiControllor* soldier = aiControllor.get())
    subscription_ = soldier->subscribeOnfire([this](AiControllor&) { HandleOnFire(); });
}

void WeaponSystem::onDestroy() {
  // The subscribed callback captures this weapon, so it must be removed before the weapon goes. A
  // subscription of 0 means start found no soldier and there is nothing to remove.
  if (AiControllor* soldier = aiControllor.get(); soldier && subscription_) soldier->unsubscribeOnfire(subscription_);
}

void WeaponSystem::HandleOnFire() { Fire(); }

void WeaponSystem::Fire() {
  if (isDied) {
    if (GameObject* flash = gunFlash.get()) flash->setActive(false);
    return;
  }
  // Only calls to Fire move the counter. From the initial 2.0, per-frame calls need about one
  // second to bring it to 1.
  if (fireDelay > 1.0f) {
    fireDelay -= Time::deltaTime();
    return;
  }
  // A bazooka soldier's fire events only run the counter down. Its shots come from direct calls to
  // shoot or shoot2.
  if (!bazookaMan) shoot(0.0f);
}

void WeaponSystem::shoot(float delay) {
  if (frozen()) return;
  startRoutine(ShootCoroutine(delay), "ShootCoroutine");
}

void WeaponSystem::shoot2(float delay) {
  if (frozen()) return;
  startRoutine(ShootCoroutine2(delay), "ShootCoroutine2");
}

Routine WeaponSystem::ShootCoroutine(float delay) {
  co_await waitSeconds(delay);
  const int a = Random::range(-2, 2);
  const int b = Random::range(-2, 2);
  // Looked up after the wait, because the soldier or its target may have gone in the meantime.
  AiControllor* soldier = aiControllor.get();
  const Transform* target = soldier ? soldier->target.get() : nullptr;
  const Transform* muzzle = bulletSpawn.get();
  // Without a target the counter is not reset: the next fire event tries again.
  if (!target || !muzzle || bulletPrefab.empty()) co_return;
  // The scatter lies along the world x and y axes, not across the line of fire. For a target
  // straight along x, the x part changes only the distance to the aim point.
  const Vec3 offset = bazookaMan ? Vec3(0) : Vec3(static_cast<float>(a), static_cast<float>(b), 0);
  const Vec3 aim = target->position() + offset;
  GameObject* round =
      World::current().instantiate(bulletPrefab, muzzle->position(), math::lookRotation(aim - muzzle->position()));
  if (!round) co_return;
  const Handle<GameObject> root = &transform().root().gameObject();
  if (auto* damage = round->getComponent<OstrevaneWeaponSystemTank::DamageBase1>()) {
    damage->Owner = root;
    damage->TargetTag = TargetTag;
    damage->IgnoreTag = IgnoreTag;
    damage->IgnoreSelf(gameObject());
  }
  if (auto* mover = round->getComponent<OstrevaneWeaponSystemTank::WeaponBase1>()) {
    mover->Owner = root;
    mover->Target = soldier->Player ? &soldier->Player->gameObject() : nullptr;
    mover->TargetTag = TargetTag;
    mover->IgnoreTag = IgnoreTag;
  }
  if (Rigidbody* body = round->getComponent<Rigidbody>()) body->setVelocity(muzzle->forward() * bulletSpeed);
  // Activated after the owner, filters and velocity are set, so code that runs on activation finds
  // them filled in.
  round->setActive(true);
  if (GameObject* flash = gunFlash.get()) flash->setActive(true);
  // A draw of 1.5 leaves about 0.5 s of countdown before Fire asks for another round.
  fireDelay = Random::range(1.2f, 1.8f);
  playBossSfx(2, transform().position());
  if (bazookaMan) co_await holdCover();
}

Routine WeaponSystem::ShootCoroutine2(float delay) {
  co_await waitSeconds(delay);
  Log::info("pre shoot");
  // Checked again because a pause can begin during the wait. A bazooka soldier still holds cover
  // when the shot is skipped.
  if (!frozen())
    if (auto* launcher = weaponLauncher.get()) launcher->Shoot();
  if (!bazookaMan) co_return;
  co_await holdCover();
}

Routine WeaponSystem::holdCover() {
  postShootWait = true;
  if (AiControllor* soldier = aiControllor.get())
    if (AnimationManager* animations = soldier->animationManager.get()) animations->AnimationState(AIState::TakeCover);
  co_await waitSeconds(4.8f);
  // The handle is resolved again, since the soldier may have gone during the 4.8 s.
  if (AiControllor* soldier = aiControllor.get()) {
    soldier->canSwitchCover = false;
    soldier->startCoverTIme = false;
    soldier->GetTargetCoverPoint();
    soldier->totelTime = soldier->maxCoverTime;
  }
  postShootWait = false;
}

}  // namespace VelmontShooting
