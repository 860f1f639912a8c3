/*
 * Passes hits on one body part to the HealthScript shared by the whole soldier. Direct hits are
 * scaled by the part's factor, noted for one frame and sent to HealthScript::Damage with the head
 * flag, while area damage goes on unscaled so the soldier can count it once.
 */
#include "game/level/soldiers/HitBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/soldiers/HealthScript.h"

namespace Marlowen {

HitBox::HitBox() {
  // Registered at construction so a scene (or a test) may replace them.
  method("Damage", [this](const eng::Arg& a) { Damage(eng::argFloat(a)); });
  method("ApplyDamage", [this](const eng::Arg& a) { Damage(eng::argFloat(a)); });
  method("SingleHitBoxDamage", [this](const eng::Arg& a) { SingleHitBoxDamage(eng::argFloat(a)); });
}

void HitBox::awake() {
  // References set beforehand are kept; only empty ones are looked up.
  if (!myRigidBody) myRigidBody = getComponent<eng::Rigidbody>();
  if (!myScript) myScript = getComponentInParent<HealthScript>();
}

void HitBox::Damage(float damage) {
  HealthScript* health = myScript.get();
  // The kill camera's bullet flies to the last part hit.
  if (health)
    if (eng::Transform* tp = health->actionBulletTP.get()) {
      // Has to happen before health->Damage below, because that call may start the kill camera,
      // which should find the target point already on this part.
      tp->setParent(&transform(), false);
      tp->setLocalPosition(eng::Vec3(0));
      tp->setLocalRotation(eng::kIdentity);
    }
  damage *= damageMultiplyer;
  startRoutine(RecordDamage(damage));
  if (health) health->Damage(damage, isHead);
}

void HitBox::Damage(float damage, float force, eng::Vec3 dir) {
  damage *= damageMultiplyer;
  startRoutine(Push(dir * force));
  startRoutine(RecordDamage(damage));
  if (HealthScript* health = myScript.get()) health->Damage(damage, isHead);
}

void HitBox::SingleHitBoxDamage(float damage) {
  // Started on the health component rather than on this part, so the routine belongs to the
  // soldier whose once-per-frame flag it uses.
  if (HealthScript* health = myScript.get()) health->startRoutine(health->SingleHitBoxDamage(damage));
}

eng::Routine HitBox::RecordDamage(float damage) {
  damageTakenThisFrame += damage;
  co_await eng::nextFrame();
  // Subtracts its own share instead of resetting to zero, so overlapping hits don't erase each
  // other: 10 and 15 in one frame read as 25, and each routine later removes what it added.
  damageTakenThisFrame -= damage;
}

eng::Routine HitBox::Push(eng::Vec3 impulse) {
  // Physics ignores forces on a kinematic body. Waiting a frame lets a hit that kills at once
  // release the ragdoll first, so the push takes effect.
  co_await eng::nextFrame();
  if (eng::Rigidbody* body = myRigidBody.get()) body->addForce(impulse, eng::ForceMode::Impulse);
}

}  // namespace Marlowen
