/*
 * Decides when a projectile goes off and whom it hurts. A swept ray, a collision or the timer
 * leads to Active(), which spawns the effect, deals blast damage if the projectile is explosive,
 * and releases the object. spent() guards that path, so a projectile already released does not go
 * off again when two triggers meet in one frame. Enabling resets the sweep position and the timer,
 * which readies a pooled projectile for its next flight. Damage to the player in boss mode goes
 * through the organiser instead of the damage message.
 */
#include "game/boss/weapons/TankDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponBase1.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/CameraJerk.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/WeaponEffects.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

void hurtBossPlayer(float damage) {
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get())
    organizer->call("applyDamageOnPlayer", damage);
}

TankDamage::TankDamage() {
  // Registered by name so that other objects can set the projectile off through a message.
  method("Active", [this] { Active(); });
  method("ExplosionDamage", [this] { ExplosionDamage(); });
}

void TankDamage::awake() { objPool = getComponent<ObjectPool1>(); }

void TankDamage::onEnable() {
  // Starting one unit behind gives the first sweep some length even if the projectile has not
  // moved yet.
  prevpos = transform().position() - transform().forward();
  timetemp = Time::time();
}

void TankDamage::start() {
  if (GameObject* owner = Owner.get(); owner && owner->getComponent<Collider>()) timetemp = Time::time();
}

bool TankDamage::spent() const {
  // An object queued for destruction can still receive callbacks, so it already counts as spent.
  if (gameObject().isDestroying()) return true;
  // A pooled projectile is spent once it is back in the pool; without a
  // pool its tag is never taken into use and means nothing.
  const ObjectPool1* tag = objPool.get();
  return tag && WeaponSystem::Pool && !tag->Active;
}

void TankDamage::update() {
  if (spent()) return;
  const Vec3 position = transform().position();
  const Vec3 forward = transform().forward();
  if (RayChecker) {
    // The sweep covers the path since the last frame plus one unit. After a move of 3 units, s is
    // 4 and the ray runs from 4 units behind up to the current position.
    const float s = math::distance(prevpos, position) + 1.0f;
    const GameObject* ownRoot = &transform().root().gameObject();
    const GameObject* ownerRoot = Owner ? &Owner->transform().root().gameObject() : nullptr;
    for (const RaycastHit& hit : Physics::raycastAll(position - forward * s, forward, s)) {
      const GameObject* hitRoot = &hit.collider->transform().root().gameObject();
      // The projectile's own colliders and those of its owner's hierarchy lie in the ray's path at
      // launch and must not set it off. Without an owner, ownerRoot is null and matches nothing.
      if (hitRoot == ownRoot || hitRoot == ownerRoot) continue;
      const bool trigger = hit.collider->isTrigger();
      const std::string ownTag = gameObject().tag;
      // A trigger volume does not set the projectile off, yet it still ends the scan at the break
      // below.
      if (!trigger) Active();
      if (ownTag == "Player" && BossModeOrganizer::instance) hurtBossPlayer(Random::range(1.5f, 3.0f));
      break;
    }
    // Active() may just have released the object; going on would run the timer check on a spent
    // projectile.
    if (spent()) return;
  }
  prevpos = position;
  // A projectile that goes off on collision and has no positive TimeActive has no timer.
  // Otherwise, with TimeActive 3 and enabling at 10 s, it goes off on the first update at or after
  // 13 s.
  if (!(HitedActive && TimeActive <= 0) && Time::time() >= timetemp + TimeActive) Active();
}

void TankDamage::onCollisionEnter(const Collision& collision) {
  // The physics step can still report contacts for a projectile that has gone back to the pool.
  if (objPool && !objPool->Active && WeaponSystem::Pool) return;
  GameObject* other = collision.gameObject;
  if (!other) return;
  // This block comes before the HitedActive test, so the player is hurt even by a projectile that
  // does not go off on contact.
  if (firstTag(TargetTag) == "Player") {
    if (BossModeOrganizer::instance) {
      hurtBossPlayer(Random::range(2.0f, 5.0f));
    } else if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
               hub && other->compareTag("Player")) {
      if (FPSPlayer* player = hub->playerData.fpsPlayerScript.get()) player->ApplyDamage(1.0f, nullptr, false);
      CameraJerk::jerk(0.5f, 0.7f);
      if (CameraJerk* pivot = CameraJerk::instanceForWeaponPivot.get()) pivot->jerk(0.2f);
      Log::info("collision of heli bullet");
    }
  }
  if (!HitedActive) return;
  if (DoDamageCheck(*other) && other->tag != gameObject().tag) {
    // An explosive projectile leaves the damage to the blast in Active(), so the struck object is
    // not also charged for the contact.
    if (!Explosive) NormalDamage(collision);
    Active();
  }
  if (firstTag(IgnoreTag) == "Player") Log::info("collision of Player missile with: " + other->name);
  TankWeaponLauncher::shakeCamera(transform().position());
}

void TankDamage::Active() {
  if (spent()) return;
  const Vec3 position = transform().position();
  if (!Effect.empty()) {
    WeaponSystem::spawn(Effect, position, transform().rotation(), 3.0f);
  } else if (LevelSelectionHandlerV2::modeSelected == 3) {
    // The sniper levels show the first-person player's explosion instead.
    if (WeaponEffects* effects = World::current().findObjectOfType<WeaponEffects>()) effects->ExplosionEffect(position);
  }
  if (Explosive) ExplosionDamage();
  // The release comes last because the effect and the blast both need the projectile's position.
  WeaponSystem::release(gameObject());
}

void TankDamage::ExplosionDamage() {
  if (LevelSelectionHandlerV2::modeSelected == 3) return;
  const Vec3 position = transform().position();
  // The push and the damage use separate radii, so a body can be thrown without being hurt, or the
  // reverse. A body whose object has several colliders is pushed once for each.
  for (Collider* c : Physics::overlapSphere(position, ExplosionRadius))
    if (Rigidbody* body = c->gameObject().getComponent<Rigidbody>())
      body->addExplosionForce(ExplosionForce, position, ExplosionRadius, 3.0f);
  // A target with several colliders takes one message for each.
  std::vector<Handle<GameObject>> struck;
  for (Collider* c : Physics::overlapSphere(position, DamageRadius)) {
    GameObject& hit = c->gameObject();
    if (DoDamageCheck(hit) && &hit != Owner.get()) struck.emplace_back(&hit);
  }
  // Targets are gathered before any message goes out, since a hit may destroy objects still
  // waiting in the list; their handles then come back null and are skipped.
  for (const Handle<GameObject>& hit : struck)
    if (GameObject* o = hit.get()) sendDamage(*o, Damage, Owner);
}

void TankDamage::NormalDamage(const Collision& collision) {
  if (collision.gameObject) sendDamage(*collision.gameObject, Damage, Owner);
}

}  // namespace OstrevaneWeaponSystemTank
