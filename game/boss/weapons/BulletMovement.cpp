/*
 * Moves a simple bullet and turns the contacts of bullets, shells and rockets into damage on the
 * player. The damage goes to the boss player or to the Health found in the scene, not to a
 * component of the object that was hit.
 */
#include "game/boss/weapons/BulletMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/Health.h"
#include "game/boss/weapons/TankDamage.h"

using namespace eng;

BulletMovement::BulletMovement() { speedTemp = Speed; }

void BulletMovement::start() {
  rigidBody = getComponent<Rigidbody>();
  speedTemp = Speed;
  World::current().destroy(&gameObject(), 4.0f);
}

void BulletMovement::fixedUpdate() {
  // With RigidbodyProjectile set, the bullet is not driven from here, though Speed still ramps
  // below.
  if (!RigidbodyProjectile) {
    if (Rigidbody* body = rigidBody.get())
      body->setVelocity(transform().forward() * Speed);
    else
      transform().setPosition(transform().position() + transform().forward() * Speed * Time::fixedDeltaTime());
  }
  // The limit is tested before the increase, so Speed can end slightly above it: 79.99 with a 0.02
  // s step and SpeedMult 1 gives 80.01.
  if (Speed < SpeedMax) Speed += SpeedMult * Time::fixedDeltaTime();
}

void BulletMovement::onCollisionEnter(const Collision&) {
  if (BossModeOrganizer::bossModeStopped) return;
  OstrevaneWeaponSystemTank::hurtBossPlayer(Random::range(0.5f, 1.0f));
}

void TankBullet::awake() { World::current().destroy(&gameObject(), life); }

void TankBullet::onCollisionEnter(const Collision&) {
  if (Health* health = World::current().findObjectOfType<Health>()) health->Tankdamage();
}

void EnemyRocket::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (Health* health = World::current().findObjectOfType<Health>()) health->Applydamage();
}

void rocketDestroy::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Truck")) World::current().destroy(&gameObject());
}
