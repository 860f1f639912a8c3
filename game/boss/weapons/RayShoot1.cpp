/*
 * Carries out instant-hit attacks at the moment an object comes into use: a single damaging ray,
 * or a set of projectiles launched at tagged targets in a cone. Each class acts first from start()
 * and then on later enables, with `actived` holding back any enable that comes before start(). A
 * pooled object can therefore attack again each time it is reused. Objects spawned here receive
 * this object's TargetTag, so the same tags stay the targets down the line.
 */
#include "game/boss/weapons/RayShoot1.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

void RayShoot1::awake() { objPool = getComponent<ObjectPool1>(); }

void RayShoot1::start() {
  ShootRay();
  actived = true;
}

void RayShoot1::onEnable() {
  if (!actived) return;
  ShootRay();
  // With the pool running, a reused ray is returned after LifeTime seconds; without it, ShootRay()
  // schedules the destruction itself.
  if (ObjectPool1* tag = objPool.get(); tag && WeaponSystem::Pool) tag->SetDestroy(LifeTime);
}

void RayShoot1::ShootRay() {
  if (Collider* own = getComponent<Collider>()) {
    if (GameObject* owner = Owner.get()) {
      // Starting from the owner's root covers the whole vehicle, not just the part that fired.
      for (Collider* c : owner->transform().root().gameObject().getComponentsInChildren<Collider>(true))
        if (c != own) Physics::ignoreCollision(*own, *c);
    }
  }
  const Vec3 origin = transform().position();
  const Vec3 forward = transform().forward();
  RaycastHit hit;
  const bool struck = Physics::raycast(origin, forward, hit, static_cast<float>(Range));
  // A miss still yields an end point for the blast and the trail: from the origin facing (0, 0, 1)
  // with Range 10000 it is (0, 0, 10000).
  AimPoint = struck ? hit.point : origin + forward * static_cast<float>(Range);
  if (!Explosion.empty()) {
    if (GameObject* blast = WeaponSystem::spawn(Explosion, AimPoint, transform().rotation(), -1.0f)) {
      blast->transform().setForward(forward);
      if (DamageBase1* damage = blast->getComponent<DamageBase1>()) damage->TargetTag = TargetTag;
    }
  }
  if (struck) sendDamage(hit.collider->gameObject(), Damage, Owner);
  if (LineRenderer* trail = Trail.get()) {
    if (trail->positionCount() < 2) trail->setPositionCount(2);
    trail->setPosition(0, origin);
    trail->setPosition(1, AimPoint);
  }
  if (!WeaponSystem::Pool) World::current().destroy(&gameObject(), LifeTime);
}

void ChainDamage1::start() {
  chainDamage();
  actived = true;
}

void ChainDamage1::onEnable() {
  if (actived) chainDamage();
}

void ChainDamage1::chainDamage() {
  int n = 0;
  const Vec3 here = transform().position();
  for (const std::string& tag : TargetTag) {
    std::vector<GameObject*> tagged = World::current().findAllWithTag(tag);
    if (tagged.empty()) continue;
    // The bound starts afresh for each tag and then shrinks. With Distance 100 and targets in the
    // cone at 60, 80 and 40, in that order, the ones at 60 and 40 qualify and the one at 80 is
    // passed over.
    float bound = static_cast<float>(Distance);
    for (GameObject* o : tagged) {
      const Vec3 at = o->transform().position();
      const float d = math::distance(at, here);
      if (d >= bound) continue;
      // Direction is compared with a cosine, so 0.5 accepts targets up to 60 degrees off the
      // forward axis.
      const bool inCone = glm::dot(transform().forward(), math::normalized(at - here)) >= Direction;
      if (inCone && !ChainObject.empty() && n <= NumberChain) {
        if (GameObject* link = WeaponSystem::spawn(ChainObject, here, math::lookRotation(at - here), -1.0f)) {
          if (DamageBase1* damage = link->getComponent<DamageBase1>()) damage->TargetTag = TargetTag;
        }
        n += 1;
      }
      bound = d;
    }
  }
}

}  // namespace OstrevaneWeaponSystemTank
