/*
 * Moves a bullet along its forward direction in one ray-tested step a frame and settles what it
 * hits. start() takes the first step and update() the later ones, until a hit or a homing burst
 * sets hitSomething_. A ray hit starts ResolveHit, which deals damage, leaves an effect and
 * removes the object. In mode 2 creditShooter also books the damage between the two players'
 * records.
 */
#include "game/level/soldiers/BulletScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/deviceinfo.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/tdm/TDMPlayerInfo.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace Marlowen {

namespace {

// The shooter's record takes the damage; the victim remembers the shooter.
void creditShooter(const eng::GameObject& bullet, eng::GameObject& victim, float damage) {
  const TdmInfoContainer* shooter = bullet.getComponent<TdmInfoContainer>();
  const TdmInfoContainer* hurt = victim.getComponentInParent<TdmInfoContainer>();
  TDMPlayerInfo* from = shooter ? shooter->tpi.get() : nullptr;
  TDMPlayerInfo* to = hurt ? hurt->tpi.get() : nullptr;
  // A hit counts only when both sides have a record; otherwise neither one changes.
  if (!from || !to) return;
  to->lastBulletFromIndex = from->index;
  from->damage += damage;
}

}  // namespace

void BulletScript::start() {
  myTransform = &transform();
  if (deviceinfo::deviceLevel <= 2)
    if (eng::TrailRenderer* trail = getComponent<eng::TrailRenderer>()) world().destroy(trail);
  // Caps the flight even when nothing is hit: at the default 1000 m/s and 3 s that is about 3000
  // m.
  world().destroy(&gameObject(), maxLifeTime);
  step();
}

void BulletScript::update() {
  if (!hitSomething_) step();
}

void BulletScript::step() {
  if (hitSomething_) return;
  eng::Transform& t = transform();
  const float dt = eng::Time::deltaTime();
  if (eng::Transform* homing = target.get()) {
    const eng::Quat want = eng::math::lookRotation(eng::math::normalized(homing->position() - t.position()));
    // Turns by a fraction of the remaining angle: at speed 3 and a 0.02 s frame, 6 percent of it.
    t.setRotation(eng::math::slerp(t.rotation(), want, homingTrackingSpeed * dt));
    if (eng::math::sqrMagnitude(homing->position() - t.position()) < minDistToDetonateSqr) {
      // A burst ends the bullet with the effect alone; ResolveHit does not run.
      spawnEffect(hitEffect, t.position(), t.rotation(), hitEffectDestroyTime);
      hitSomething_ = true;
      world().destroy(&gameObject());
      return;
    }
  }
  const float stepLength = speed * dt;
  eng::RaycastHit h;
  // The ray covers the whole step, 20 m at 1000 m/s and 0.02 s, so a thin wall between two
  // positions is not skipped. A zero time step casts nothing.
  if (stepLength > 0.0f &&
      eng::Physics::raycast(t.position(), t.forward(), h, stepLength, layerMask, eng::QueryTriggerInteraction::Ignore)) {
    t.setPosition(h.point);
    hitSomething_ = true;
    hit = h;
    startRoutine(ResolveHit(h), "ResolveHit");
    return;
  }
  t.setPosition(t.position() + t.forward() * stepLength);
}

eng::Routine BulletScript::ResolveHit(eng::RaycastHit h) {
  eng::GameObject& o = h.collider->gameObject();
  const bool tdm = LevelSelectionHandlerV2::modeSelected == 2;
  // An empty friendlyTag filters nobody. A friendly hit still uses up the bullet below.
  if (friendlyTag.empty() || !o.compareTag(friendlyTag)) {
    if (FPSPlayer* player = o.getComponentInParent<FPSPlayer>(); player && player->hitPoints >= 1.5f) {
      if (tdm) creditShooter(gameObject(), player->gameObject(), damage);
      player->ApplyDamage(damage, playerBody.get(), false);
    }
    // Tested before the message goes out, while the target's health is still what it was before
    // this shot, so a killing hit is credited too.
    if (const HitBox* box = o.getComponent<HitBox>(); tdm && box)
      if (const HealthScript* health = box->myScript.get(); health && !health->isdead && health->health > 0.0f)
        creditShooter(gameObject(), health->gameObject(), damage);
    o.sendMessage(damageMethodName, damage, eng::SendOptions::DontRequireReceiver);
    if (!hitEffectTag.empty() && o.compareTag(hitEffectTag)) {
      spawnEffect(hitEffect, h.point, transform().rotation(), hitEffectDestroyTime);
    } else if (!o.compareTag("Player")) {
      // Lifted 0.01 off the surface and turned along its normal, so the effect does not lie in the
      // wall.
      spawnEffect(missEffect, h.point + h.normal * 0.01f, eng::math::lookRotation(h.normal), missEffectDestroyTime);
    }
  }
  setEnabled(false);
  co_await eng::nextFrame();
  world().destroy(&gameObject(), timeToDestroyAfterHitting);
}

void BulletScript::spawnEffect(const std::string& templ, eng::Vec3 at, eng::Quat rotation, float life) {
  if (templ.empty()) return;
  if (eng::GameObject* fx = world().instantiate(templ, at, rotation)) world().destroy(fx, life);
}

}  // namespace Marlowen
