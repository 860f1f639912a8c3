/*
 * Flies a missile in the physics step and steers it in the frame step, where it also seeks targets
 * and detonates near the end of its life. Its end is timed either by the pool component or by
 * plain destruction, depending on whether pooling is in use. Enabling resets target, speed and
 * clock, so a reused missile starts afresh.
 */
#include "game/boss/weapons/MoverMissile1.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/TankDamage.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

bool MoverMissile1::pooled() const { return objectPool && WeaponSystem::Pool; }

void MoverMissile1::awake() {
  speedTemp = Speed;
  objectPool = getComponent<ObjectPool1>();
  if (ObjectPool1* tag = objectPool.get(); tag && WeaponSystem::Pool) tag->LifeTime = LifeTime;
}

void MoverMissile1::start() {
  if (pooled()) {
    objectPool->LifeTime = LifeTime;
    objectPool->SetDestroy(LifeTime);
  } else {
    World::current().destroy(&gameObject(), LifeTime);
  }
  timeCount = Time::time();
}

void MoverMissile1::onEnable() {
  Target.reset();
  // Speed has ramped during the last flight; speedTemp holds the value awake saved.
  Speed = speedTemp;
  timeCount = Time::time();
  if (pooled()) {
    objectPool->LifeTime = LifeTime;
    objectPool->SetDestroy(LifeTime);
  }
}

void MoverMissile1::fixedUpdate() {
  if (BossModeOrganizer::bossModeStopped) return;
  const float step = Time::fixedDeltaTime();
  if (Rigidbody* body = getComponent<Rigidbody>()) {
    Vec3 v = transform().forward() * Speed * step;
    v += Vec3(Random::range(-Noise.x, Noise.x), Random::range(-Noise.y, Noise.y), Random::range(-Noise.z, Noise.z));
    body->setVelocity(v);
  }
  if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile1::update() {
  if (BossModeOrganizer::bossModeStopped) return;
  if (WeaponSystem::Pool && objectPool && !objectPool->Active) return;
  const float now = Time::time();
  // With LifeTime 5 this fires 4.5 s after timeCount was set, ahead of the plain removal at 5 s.
  if (now >= timeCount + LifeTime - 0.5f) {
    if (TankDamage* damage = getComponent<TankDamage>()) {
      // Restarting the clock keeps the detonation from repeating every frame if the missile
      // outlives it.
      timeCount = now;
      damage->Active();
      // The detonation may have returned the missile to the pool or destroyed it, so steering must
      // stop here.
      if (!gameObject().activeInHierarchy() || gameObject().isDestroying()) return;
    }
  }
  if (GameObject* target = Target.get()) {
    const Vec3 to = math::normalized(target->transform().position() - transform().position());
    const Quat want = math::lookRotation(to);
    transform().setRotation(math::slerp(transform().rotation(), want, Time::deltaTime() * Damping));
    // Tested after the turn, so a target is dropped only if it is still outside the cone; a cosine
    // of 0.5 is 60 degrees off the nose.
    if (glm::dot(transform().forward(), to) < TargetLockDirection) Target.reset();
  }
  if (Seeker) {
    // With DurationLock 40, 41 frames raise the counter from 0 to 41 and the 42nd searches.
    if (timetorock > DurationLock) {
      if (!locked && !Target) search();
      timetorock = 0;
    } else {
      ++timetorock;
    }
    if (!Target) locked = false;
  }
}

// Takes the nearest candidate over all target tags together, not per tag. One exactly at
// DistanceLock is out of range, and of two equally near the first found stays.
void MoverMissile1::search() {
  const Vec3 here = transform().position();
  float best = std::numeric_limits<float>::infinity();
  for (const std::string& tag : TargetTag) {
    for (GameObject* candidate : World::current().findAllWithTag(tag)) {
      const Vec3 at = candidate->transform().position();
      const float d = math::distance(at, here);
      if (glm::dot(transform().forward(), math::normalized(at - here)) < TargetLockDirection) continue;
      if (d >= static_cast<float>(DistanceLock)) continue;
      locked = true;
      if (d < best) {
        best = d;
        Target = candidate;
      }
    }
  }
}

}  // namespace OstrevaneWeaponSystemTank
