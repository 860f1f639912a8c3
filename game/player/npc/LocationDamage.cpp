/*
 * Passes a hit on one body part to the character's shared CharacterDamage, adjusting it on the
 * way. The zone finds its AI among its parents in awake and reaches the health through it at each
 * hit. Health is compared before and after the call to tell whether this very hit killed, which
 * decides on the headShot sound.
 */
#include "game/player/npc/LocationDamage.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/npc/AI.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/weapons/PlayAudioAtPos.h"

void LocationDamage::awake() {
  myTransform = &transform();
  if (!AIComponent) AIComponent = getComponentInParent<AI>();
  if (!thisRigidBody) thisRigidBody = getComponent<eng::Rigidbody>();
}

void LocationDamage::start() {
  // The character's own zones never collide with each other.
  const AI* ai = AIComponent.get();
  // Every zone runs this for itself, so each pair is covered whichever of the two starts first. A
  // zone without a collider has nothing to exclude.
  eng::Collider* mine = getComponent<eng::Collider>();
  if (!ai || !mine) return;
  for (LocationDamage* zone : ai->getComponentsInChildren<LocationDamage>(true)) {
    if (zone == this) continue;
    if (eng::Collider* other = zone->getComponent<eng::Collider>()) eng::Physics::ignoreCollision(*mine, *other);
  }
}

void LocationDamage::ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                                 bool isPlayer, bool isExplosion) {
  AI* ai = AIComponent.get();
  CharacterDamage* health = ai ? ai->CharacterDamageComponent.get() : nullptr;
  // Falls back to a direct lookup while the AI's own handle is not set.
  if (!health && ai) health = ai->getComponent<CharacterDamage>();
  if (!health) {
    eng::Log::warning(fmt::format("LocationDamage on '{}' has no character health", gameObject().name));
    return;
  }
  // Read before the damage; otherwise a hit on an already dead ragdoll would look like a kill.
  const bool wasAlive = health->hitPoints > 0.0f;
  // With damageMultiplier 3, a player hit of 20 costs 60 while the same hit from another character
  // costs 20. The null body and zero force in the other branch mean a ragdoll killed that way gets
  // no extra impulse.
  if (isPlayer) {
    health->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                        thisRigidBody.get(), damageForce);
  } else {
    health->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, nullptr, 0.0f);
  }
  const bool killed = wasAlive && health->hitPoints <= 0.0f;
  if (killed && headShot && !headShotState && !isExplosion &&
      eng::math::distance(attackerPos, transform().position()) < 15.0f) {
    PlayAudioAtPos::PlayClipAt(headShot, transform().position(), 0.6f, 0.0f, 1.0f, 1.0f, 500.0f);
    headShotState = true;
  }
}
