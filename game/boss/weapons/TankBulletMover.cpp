/*
 * Drives projectiles along their forward axis on each physics step and arranges their end of life.
 * awake() stores the configured speed and onEnable() restores it, because ramp() changes Speed
 * during flight and a pooled projectile would otherwise start its next flight at the old pace. The
 * derived class replaces the movement and the timed return but shares the idle test and the ramp.
 */
#include "game/boss/weapons/TankBulletMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

void TankBulletMover::awake() {
  rigidBody = getComponent<Rigidbody>();
  speedTemp = Speed;
  objectPool = getComponent<ObjectPool1>();
}

void TankBulletMover::start() { scheduleEnd(true); }

void TankBulletMover::onEnable() {
  Speed = speedTemp;
  scheduleEnd(false);
}

void TankBulletMover::scheduleEnd(bool atStart) {
  const float life = static_cast<float>(Lifetime);
  if (ObjectPool1* tag = objectPool.get(); tag && WeaponSystem::Pool) {
    tag->Destroying(life);
  } else if (atStart) {
    // Destruction is scheduled from start() alone, so enabling an unpooled projectile again does
    // not schedule it twice.
    World::current().destroy(&gameObject(), life);
  }
}

bool TankBulletMover::pooledAndIdle() const {
  const ObjectPool1* tag = objectPool.get();
  return tag && WeaponSystem::Pool && !tag->Active;
}

void TankBulletMover::ramp(float step) {
  // The default 80 for both speeds gives a constant pace. Starting at 40 with SpeedMult 10 and a
  // step of 0.02, each call adds 0.2.
  if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void TankBulletMover::fixedUpdate() {
  if (pooledAndIdle()) return;
  const float step = Time::fixedDeltaTime();
  if (!RigidbodyProjectile) {
    if (Rigidbody* body = rigidBody.get())
      body->setVelocity(transform().forward() * Speed);
    else
      transform().setPosition(transform().position() + transform().forward() * Speed * step);
  }
  ramp(step);
}

void MoverBullet::scheduleEnd(bool atStart) {
  const float life = static_cast<float>(Lifetime);
  if (ObjectPool1* tag = objectPool.get(); tag && WeaponSystem::Pool) {
    tag->SetDestroy(life);
  } else if (atStart) {
    World::current().destroy(&gameObject(), life);
  }
}

void MoverBullet::fixedUpdate() {
  if (pooledAndIdle()) return;
  Rigidbody* body = rigidBody.get();
  if (!body) return;
  if (RigidbodyProjectile) {
    const Vec3 v = body->velocity();
    // A body at rest has no direction to face, so the projectile keeps its last heading.
    if (math::sqrMagnitude(v) > 0) transform().setForward(v);
  } else {
    body->setVelocity(transform().forward() * Speed);
  }
  ramp(Time::fixedDeltaTime());
}

}  // namespace OstrevaneWeaponSystemTank
